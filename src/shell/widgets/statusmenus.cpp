/*
 * Connects the status items of three menus to the status commands. Each row of kItems names one
 * command's Action, tray and pop-up items. bind looks each item up by object name among the
 * window's children and connects its triggered signal to runStatusCommand. It adds the name of any
 * item not found to the returned list. The user is read through a function when the item is
 * triggered, not when it is bound, so the command acts on the default or target user as they are
 * at that moment.
 */
#include "shell/widgets/statusmenus.h"

#include "mainwindow/statuscommands.h"
#include "session/classMyPreferences.h"
#include "status/userpopup.h"

#include <QAction>
#include <QWidget>

namespace {

struct StatusItems {
    const char* action;
    const char* tray;
    const char* popUp;
    StatusCommand command;
};

constexpr StatusItems kItems[] = {
    {"mnuIn", "mnuSTPIn", "mnuPUIn", StatusCommand::In},
    {"mnuOut", "mnuSTPOut", "mnuPUOut", StatusCommand::Out},
    {"mnuDND", "mnuSTPDND", "mnuPUDND", StatusCommand::DoNotDisturb},
    {"mnuVacation", "mnuSTPVacation", "mnuPUVacation", StatusCommand::Vacation},
    {"mnu15min", "mnuSTP15Min", "mnuPUIn15", StatusCommand::BackIn15},
    {"mnu30min", "mnuSTP30Min", "mnuPUIn30", StatusCommand::BackIn30},
    {"mnu1hour", "mnuSTP60Min", "mnuPUIn60", StatusCommand::BackIn60},
    {"mnuSetMemo", "mnuSTPSetMemo", "mnuPUSetMemo", StatusCommand::SetMemo},
    {"mnuClearMemo", "mnuSTPClearMemo", "mnuPUClearMemo", StatusCommand::ClearMemo},
};

void bind(QWidget* window, const char* name, StatusCommand command, QString (*user)(), QStringList& unbound) {
    auto* item = window->findChild<QAction*>(QString::fromLatin1(name));
    if (!item) {
        unbound << QString::fromLatin1(name);
        return;
    }
    // The window is the context object, so the connection ends when the window is destroyed.
    QObject::connect(item, &QAction::triggered, window, [command, user] { runStatusCommand(command, user()); });
}

QString currentUser() {
    return gobjMyPreferences.strDefaultUser;
}

QString targetUser() {
    return gstrTargetUser;
}

} // namespace

QStringList connectStatusMenus(QWidget* window) {
    QStringList unbound;
    for (const StatusItems& items : kItems) {
        bind(window, items.action, items.command, currentUser, unbound);
        bind(window, items.tray, items.command, currentUser, unbound);
        bind(window, items.popUp, items.command, targetUser, unbound);
    }
    return unbound;
}
