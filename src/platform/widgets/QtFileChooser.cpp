#include "platform/widgets/QtFileChooser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStringList>

QString QtFileChooser::qtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList labels;
    for (qsizetype i = 0; i < parts.size(); i += 2)
        labels.append(parts.at(i));
    return labels.join(QStringLiteral(";;"));
}

std::optional<QString> QtFileChooser::openFile(const FileDialogRequest& request) {
    const QString start =
        request.fileName.isEmpty() ? request.initialFolder : QDir(request.initialFolder).filePath(request.fileName);
    const QString chosen =
        QFileDialog::getOpenFileName(QApplication::activeWindow(), request.title, start, qtFilter(request.filter));
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}
