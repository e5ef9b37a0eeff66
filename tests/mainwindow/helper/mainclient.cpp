// One workstation running the program itself, offscreen, for the multi-process main window tests:
//   brevantix_mainclient PROGRAM_FOLDER USER_ID
// The profile (INI file) is in the program folder; the user's own values are in HOME, which the test sets per
// process, as it sets BREVANTIX_LOCAL_IP. Commands come on standard input, one a line; what the client shows
// and does goes to standard output, one a line.
//   state              "state online=1 caption=... notes=... icon=107 cycle=01 passes=2 disconnected=0"
//   note TO            sends a note to user TO, stored and announced
//   disconnect TO      asks user TO's client to go offline (an administrator's request)
//   reconnect TO       asks user TO's client to connect again
//   pass, tick         a refresh pass; a tick of the refresh timer
//   out                sets the user "OUT" through the status board
//   watch ID           watches user ID for any change of status
//   board              "board NAME=STATUS;..." from the first open status table
//   exit               the Exit command
//   heard              "heard N": how many datagrams this client accepted
//   layout             "layout TEXT": the window layout stored for the user
//   modal              a modal window in front of the main window until it is closed: "modal ended RESULT"
//   stubborn           a modal window in front of the main window that Escape and reject do not end: "stubborn
//                      escaped" the first time something tries to (the close of the program, when it has begun)
//   quit CODE          exit(CODE) from inside the event loop, as a library does when it gives up
//   place              "place frame=X,Y,W,H inside=X,Y,W,H area=X,Y,W,H cut=N,... states=S window=ID": the main
//                      window's frame and inside, the work area of its screen, the status-bar panels that show
//                      their text cut, its state as the program has it (min, max, both or none), its native window
//   corners            "corners area=0,0,W,H NAME=X,Y,W,H ...": the visible part of the main window's MDI area and
//                      the frame of each window in it, by the window's name, in the area's coordinates
//   trayclick          a left click on the tray icon: "tray clicked", or "tray none" without a tray
//   trayicon           "trayicon at=X,Y,W,H": where the tray icon is on the screen, or "trayicon none"
//   notes N READ       stores N notes to the user, read (1) or unread (0), then runs a refresh pass: "notes stored"
//   click NAME         clicks the button of the window in front whose objectName or text (without its "&") is NAME
//   linger             the process waits half a second at its very end, once everything else is gone: "lingering"
//   delete PATH        the file dialog in front selects the file, and the Delete key is pressed on its list
//   signalshow         the process sends itself SIGTERM and shows a window "afterSignal" before the loop hears of it
// With BREVANTIX_LATE_WM=PID the window manager (that process) answers late: it is stopped for a second and a
// half each time the window system shows the main window.
// It prints "ready" once the main window is up, "opened note ID" when a received note opens, "box TEXT" for
// each message box, and "bye" at its end.
#include "db/globalrecordsets.h"
#include "dictionary/initDataDictionary.h"
#include "mainwindow/closing.h"
#include "mainwindow/iconcycle.h"
#include "mainwindow/mainview.h"
#include "mainwindow/neighbours.h"
#include "mainwindow/refreshcycle.h"
#include "mainwindow/refreshpass.h"
#include "mainwindow/widgets/mainstatusbar.h"
#include "net/notificationmode.h"
#include "net/sendNotification.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "platform/environment.h"
#include "platform/singleinstance.h"
#include "posting/postnotes.h"
#include "session/mainsession.h"
#include "session/statistics.h"
#include "shell/widgets/frmMain.h"
#include "shell/widgets/programstart.h"
#include "startup/registryvalues.h"
#include "status/statuswatches.h"
#include "status/widgets/frmTable.h"
#include "support/programclient.h"
#include "toolkit/widgets/listgrid.h"

#include "db/modBrevantixGets.h"
#include "platform/forms.h"
#include "session/classMyPreferences.h"
#include "util/statusnames.h"

#include "db/sharedtransaction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <utility>

namespace {

void say(const QString& line) {
    sayLine(line);
}

class SayingOpeners : public ReceivedMessages {
public:
    void openNote(qint32 id) override { say(QStringLiteral("opened note %1").arg(id)); }
};

QString state() {
    return QStringLiteral("state online=%1 caption=%2 notes=%3 icon=%4 cycle=%5 passes=%6 disconnected=%7")
        .arg(int(gcnDatabase.isOpen()))
        .arg(mainView().caption(), mainView().panel(MainView::NoteCounts).trimmed())
        .arg(qint32(mainView().icon()))
        .arg(iconCycle().strIconCycle)
        .arg(glngRefreshCount)
        .arg(int(gbolUserDisconnected));
}

// The names and statuses the first open status table shows, by its header texts.
QString board() {
    for (QObject* window : forms::loadedObjects()) {
        const auto* grid = qobject_cast<frmTable*>(window) ? window->findChild<ListGrid*>("grdDataGrid") : nullptr;
        if (!grid)
            continue;
        int name = -1, status = -1;
        for (int column = 0; column < grid->columnCount(); ++column) {
            if (grid->text(0, column) == u"Status" && grid->columnWidth(column) > 0)
                status = column;
            if (grid->text(0, column).startsWith(u"Name") && grid->columnWidth(column) > 0)
                name = column;
        }
        QStringList rows;
        for (int row = 1; row < grid->rows(); ++row)
            rows << grid->text(row, name) + u'=' + grid->text(row, status);
        return QStringLiteral("board ") + rows.join(u';');
    }
    return QStringLiteral("board none");
}

void notify(const QString& to, NotificationMode mode) {
    const QDateTime moment = now();
    sendNotification(to, modeNumber(mode), datetext::date(moment.date()), datetext::time(moment.time()), QString(),
                     QString());
}

void showModal() {
    QDialog dialog(gfrmMain);
    dialog.setObjectName(QStringLiteral("modalProbe"));
    QTimer::singleShot(0, [] { say(QStringLiteral("modal shown")); });
    say(QStringLiteral("modal ended %1").arg(dialog.exec()));
}

// A window that only its own code ends: the close of the program waits for it in vain. Escape and the close box
// come here too.
class StubbornDialog : public QDialog {
public:
    using QDialog::QDialog;
    void reject() override {
        if (!std::exchange(m_escaped, true))
            say(QStringLiteral("stubborn escaped"));
    }

private:
    bool m_escaped = false;
};

void showStubborn() {
    StubbornDialog dialog(gfrmMain);
    QTimer::singleShot(0, [] { say(QStringLiteral("stubborn shown")); });
    dialog.exec();
}

QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The status-bar panels that show their text cut (their tip holds it whole).
QString cutPanels() {
    QStringList cut;
    for (int n = 1; n <= MainView::kPanelCount; ++n)
        if (!gfrmMain->sbStatusBar()->panel(n)->toolTip().isEmpty())
            cut << QString::number(n);
    return cut.join(u',');
}

QString statesText(Qt::WindowStates states) {
    QStringList names;
    if (states & Qt::WindowMinimized)
        names << QStringLiteral("min");
    if (states & Qt::WindowMaximized)
        names << QStringLiteral("max");
    return names.isEmpty() ? QStringLiteral("none") : names.join(u',');
}

QString place() {
    const QScreen* screen = gfrmMain->screen();
    return QStringLiteral("place frame=%1 inside=%2 area=%3 cut=%4 states=%5 window=%6")
        .arg(rectText(gfrmMain->frameGeometry()), rectText(gfrmMain->geometry()),
             rectText(screen ? screen->availableGeometry() : QRect()), cutPanels(), statesText(gfrmMain->windowState()))
        .arg(gfrmMain->winId());
}

QString corners() {
    const QMdiArea* area = gfrmMain->mdiArea();
    QString line = QStringLiteral("corners area=") + rectText(area->viewport()->rect());
    for (const QMdiSubWindow* frame : area->subWindowList())
        if (frame->widget())
            line += u' ' + frame->widget()->objectName() + u'=' + rectText(frame->geometry());
    return line;
}

// Notes to the user alone, in one transaction and unannounced, so that the counts the next pass shows are large.
void storeNotes(int count, qint32 read) {
    const qint32 me = gobjMyPreferences.lngUserID;
    const QDateTime moment = now();
    SharedTransaction transaction;
    for (int n = 0; n < count && transaction.begun(); ++n)
        insertNote(me, me, QStringLiteral("Note %1").arg(n), QStringLiteral("Text"), datetext::time(moment.time()),
                   datetext::date(moment.date()), read);
    if (transaction.begun() && transaction.commit())
        formRefreshAll(true);
    say(QStringLiteral("notes stored"));
}

void clickTray() {
    QSystemTrayIcon* tray = gfrmMain->trayIcon();
    if (tray)
        emit tray->activated(QSystemTrayIcon::Trigger);
    say(tray ? QStringLiteral("tray clicked") : QStringLiteral("tray none"));
}

QString trayIconPlace() {
    const QSystemTrayIcon* tray = gfrmMain->trayIcon();
    const QRect icon = tray && tray->isVisible() ? tray->geometry() : QRect();
    return QStringLiteral("trayicon ") +
           (icon.isValid() ? QStringLiteral("at=") + rectText(icon) : QStringLiteral("none"));
}

// The modal window in front, else the active window.
QWidget* frontWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : QApplication::activeWindow();
}

// From the event loop, so that the command is done before a window that the click opens runs its own loop.
void click(const QString& name) {
    QTimer::singleShot(0, [name] {
        QWidget* front = frontWindow();
        const QList<QAbstractButton*> buttons =
            front ? front->findChildren<QAbstractButton*>() : QList<QAbstractButton*>();
        for (QAbstractButton* button : buttons)
            if (button->objectName() == name || button->text().remove(u'&') == name) {
                button->click();
                return;
            }
        say(QStringLiteral("no button ") + name);
    });
}

void deleteInFileDialog(const QString& path) {
    QTimer::singleShot(0, [path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* list = dialog ? dialog->findChild<QListView*>(QStringLiteral("listView")) : nullptr;
        auto* files = list ? qobject_cast<QFileSystemModel*>(list->model()) : nullptr;
        if (!files) {
            say(QStringLiteral("no file dialog"));
            return;
        }
        // As a click on the file in the list, after going to its folder, then the Delete key.
        dialog->selectFile(path);
        list->selectionModel()->select(files->index(path),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QTest::keyClick(list, Qt::Key_Delete);
    });
}

void showAfterSignal() {
    ::raise(SIGTERM);
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QStringLiteral("afterSignal"));
    window->show();
}

// Stops the window manager as the window system shows the main window, before the program hears of it, and lets it
// go on a while later: whatever the program asks of the window manager meanwhile (a maximise) is answered late.
class LateWindowManager : public QObject {
public:
    explicit LateWindowManager(pid_t manager) : m_manager(manager) {}
    ~LateWindowManager() override { ::kill(m_manager, SIGCONT); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose || !gfrmMain || watched != gfrmMain->windowHandle())
            return false;
        const bool exposed = gfrmMain->windowHandle()->isExposed();
        if (exposed && !std::exchange(m_shown, true)) {
            ::kill(m_manager, SIGSTOP);
            QTimer::singleShot(1500, this, [this] { ::kill(m_manager, SIGCONT); });
        }
        m_shown = exposed;
        return false;
    }

private:
    pid_t m_manager;
    bool m_shown = false;
};

void linger() {
    std::atexit([] {
        say(QStringLiteral("lingering"));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    });
}

void run(const QString& line) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString command = words.value(0);
    if (command == u"state")
        say(state());
    else if (command == u"note")
        sendNote(words.value(1), QStringLiteral("Lunch"), QStringLiteral("At noon"));
    else if (command == u"disconnect")
        notify(words.value(1), NotificationMode::Disconnect);
    else if (command == u"reconnect")
        notify(words.value(1), NotificationMode::Reconnect);
    else if (command == u"pass")
        formRefreshAll(true);
    else if (command == u"tick")
        tmrRefreshData_Timer();
    else if (command == u"out")
        statusBoard().actionOut(gobjMyPreferences.strDefaultUser);
    else if (command == u"watch")
        addStatusWatch(words.value(1).toInt(), getStatusIndex(getUserStatusByID(words.value(1).toInt())), 0);
    else if (command == u"board")
        say(board());
    else if (command == u"exit")
        mnuExit_Click();
    else if (command == u"heard")
        say(QStringLiteral("heard %1").arg(glngNetworkMessages));
    else if (command == u"layout")
        say(QStringLiteral("layout ") + getRegWindowLayout());
    else if (command == u"modal")
        showModal();
    else if (command == u"stubborn")
        showStubborn();
    else if (command == u"quit")
        std::exit(words.value(1).toInt());
    else if (command == u"place")
        say(place());
    else if (command == u"corners")
        say(corners());
    else if (command == u"trayclick")
        clickTray();
    else if (command == u"trayicon")
        say(trayIconPlace());
    else if (command == u"notes")
        storeNotes(words.value(1).toInt(), words.value(2).toInt());
    else if (command == u"click")
        click(words.mid(1).join(u' '));
    else if (command == u"linger")
        linger();
    else if (command == u"delete")
        deleteInFileDialog(line.section(QLatin1Char(' '), 1));
    else if (command == u"signalshow")
        showAfterSignal();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ProgramPorts ports;
    SayingOpeners openers;
    ScopedOverride<ReceivedMessages> openersInstalled{setReceivedMessages, &openers};
    std::unique_ptr<LateWindowManager> late;
    if (const pid_t manager = qEnvironmentVariableIntValue("BREVANTIX_LATE_WM"); manager > 0) {
        late = std::make_unique<LateWindowManager>(manager);
        app.installEventFilter(late.get());
    }
    return runProgramClient(app, run);
}
