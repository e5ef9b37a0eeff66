#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QString>
#include <functional>
#include <memory>
#include <unistd.h>

// For the helper programs of the multi-process tests: runs each line of standard input as a command from the
// event loop, one after the other (a command that lets events run holds the next ones back until it returns);
// the end of the input ends the event loop. The reader goes with the owner.
inline void runStdinCommands(QObject* owner, std::function<void(const QString& line)> run) {
    auto* commands = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, owner);
    auto pending = std::make_shared<QByteArray>();
    QObject::connect(commands, &QSocketNotifier::activated, owner, [commands, pending, run = std::move(run)] {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            commands->setEnabled(false);
            QCoreApplication::exit(0);
            return;
        }
        pending->append(buffer, n);
        commands->setEnabled(false);
        for (qsizetype end = pending->indexOf('\n'); end >= 0; end = pending->indexOf('\n')) {
            const QString line = QString::fromUtf8(pending->left(end));
            pending->remove(0, end + 1);
            run(line);
        }
        commands->setEnabled(true);
    });
}
