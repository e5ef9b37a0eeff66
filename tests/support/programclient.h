#pragma once

// For the helper programs of the multi-process tests that run the program itself, offscreen:
//   HELPER PROGRAM_FOLDER USER_ID [MORE...]
// The profile (INI file) is in the program folder; the user's own values are in HOME, which the test sets per
// process, as it sets BREVANTIX_LOCAL_IP. Commands come on standard input, one a line, from the start on (the
// start-up's windows take them too); the helper says what the client shows and does on standard output, one a line:
// "ready" once the main window is up, "box TEXT" for each message box, "shown NAME" for each window that comes on the
// screen (its objectName; "QMessageBox TEXT" for a message box), and "bye" at its end.
// The message boxes get their default answer without showing, or show as the program shows them when
// BREVANTIX_SHOWN_BOXES is set. A helper's main creates the program's own ports (ProgramPorts) first, so that the
// program's wiring runs, and then installs its own recorders over the few it watches.
#include "dictionary/initDataDictionary.h"
#include "platform/boxes.h"
#include "platform/environment.h"
#include "platform/port.h"
#include "platform/singleinstance.h"
#include "shell/widgets/frmMain.h"
#include "shell/widgets/programports.h"
#include "shell/widgets/programstart.h"
#include "shell/widgets/systemclose.h"
#include "startup/registryvalues.h"
#include "support/stdincommands.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <functional>

inline void sayLine(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// A box's text on one line.
inline QString oneLine(QString text) {
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

class SayingBoxes : public BoxRecorder {
public:
    // The service that shows the boxes; none: the recorder answers them.
    BoxService* shown = nullptr;

    BoxResult message(const BoxRequest& request) override {
        sayLine(QStringLiteral("box ") + oneLine(request.text));
        return shown ? shown->message(request) : BoxRecorder::message(request);
    }
    std::optional<QString> input(const InputRequest& request) override {
        return shown ? shown->input(request) : BoxRecorder::input(request);
    }
};

// Says "shown NAME" once a top-level window is on the screen; a window kept off it says nothing.
class ShownWindows : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            QTimer::singleShot(0, this, [window = QPointer<QWidget>(static_cast<QWidget*>(watched))] {
                if (window && window->windowHandle() && window->windowHandle()->isVisible())
                    sayLine(QStringLiteral("shown ") + name(*window));
            });
        return false;
    }

private:
    static QString name(const QWidget& window) {
        if (const auto* box = qobject_cast<const QMessageBox*>(&window))
            return QStringLiteral("QMessageBox ") + oneLine(box->text());
        return window.objectName();
    }
};

// Starts the program for the user in the program folder given as arguments and runs each command line through
// run until the input ends or the main window goes; the exit code (2 to 4: it could not start).
inline int runProgramClient(QApplication& app, const std::function<void(const QString&)>& run) {
    QApplication::setApplicationName(QStringLiteral("Brevantix"));
    QApplication::setOrganizationName(QStringLiteral("Varnel"));
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = QApplication::arguments();
    if (args.size() < 3)
        return 2;
    setProgramFolder(args[1]);
    SayingBoxes boxes;
    if (qEnvironmentVariableIsSet("BREVANTIX_SHOWN_BOXES"))
        boxes.shown = &boxService();
    ScopedOverride<BoxService> boxesInstalled{setBoxService, &boxes};
    initDataDictionary();
    if (!setRegLastUserID(args[2].toInt()))
        return 3;
    ShownWindows shown;
    app.installEventFilter(&shown);
    SingleInstance instance;
    // Never destroyed, as in the program: the signals stay handled until the process ends.
    auto* const systemClose = new SystemClose;
    runStdinCommands(&app, run);
    if (startProgram({QStringLiteral("brevantix")}, instance) != StartOutcome::Running) {
        if (!systemClose->requested())
            return 4;
        sayLine(QStringLiteral("bye"));
        return 0;
    }
    // The main window's end is the run's end, also while another window (the splash) is still up.
    QObject::connect(gfrmMain, &QObject::destroyed, &app, [] { QCoreApplication::exit(0); });

    systemClose->programRunning();
    sayLine(QStringLiteral("ready"));
    const int rc = QApplication::exec();
    endProgram();
    sayLine(QStringLiteral("bye"));
    return rc;
}
