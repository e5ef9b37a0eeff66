/*
 * Runs the status commands from the menus. specOf gives each command its activity-log code and
 * back-in minutes, and runAction sends it to the matching status action. runStatusCommand ties
 * them together: it checks the right, builds the back-at text or asks for the memo, then writes
 * the log entry and runs a refresh pass.
 */
#include "mainwindow/statuscommands.h"

#include "db/modBrevantixGets.h"
#include "mainwindow/neighbours.h"
#include "mainwindow/refreshpass.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "status/statusactions.h"

namespace {

struct CommandSpec {
    qint32 logCode;
    int backInMinutes; // 0 for no back-at time
};

CommandSpec specOf(StatusCommand command) {
    switch (command) {
    case StatusCommand::In:
        return {1, 0};
    case StatusCommand::Out:
        return {3, 0};
    case StatusCommand::DoNotDisturb:
        return {5, 0};
    case StatusCommand::Vacation:
        return {7, 0};
    case StatusCommand::BackIn15:
        return {8, 15};
    case StatusCommand::BackIn30:
        return {10, 30};
    case StatusCommand::BackIn60:
        return {12, 60};
    case StatusCommand::SetMemo:
        return {20, 0};
    case StatusCommand::ClearMemo:
        return {21, 0};
    }
    // Reached only for a value outside the enumerators; it gives log code 0 and no back-at time.
    return {0, 0};
}

void runAction(StatusCommand command, const QString& strUser, const QString& strText) {
    switch (command) {
    case StatusCommand::In:
        actionIn(strUser);
        return;
    case StatusCommand::Out:
        actionOut(strUser);
        return;
    case StatusCommand::DoNotDisturb:
        actionDND(strUser);
        return;
    case StatusCommand::Vacation:
        actionVACA(strUser, QString());
        return;
    case StatusCommand::BackIn15:
    case StatusCommand::BackIn30:
    case StatusCommand::BackIn60:
        actionBackAt(strUser, strText);
        return;
    case StatusCommand::SetMemo:
        actionUpdateMemo(strUser, strText);
        return;
    case StatusCommand::ClearMemo:
        actionClearMemo(strUser);
        return;
    }
}

} // namespace

QString backAtText(const QTime& at) {
    return at.toString(QStringLiteral("hh:mm AP"));
}

bool runStatusCommand(StatusCommand command, const QString& strUser) {
    if (!mayChangeStatusOf(strUser))
        return false;
    const CommandSpec spec = specOf(command);
    QString text;
    if (spec.backInMinutes > 0)
        text = backAtText(now().addSecs(qint64(spec.backInMinutes) * 60).time());
    if (command == StatusCommand::SetMemo) {
        text = inputBox(QStringLiteral("Enter the new memo:"), QStringLiteral("Memo"), getUserMemo(strUser));
        // Returning here comes before the action and the log entry, so an empty memo changes
        // nothing and writes no entry.
        if (text.isEmpty())
            return false;
    }
    runAction(command, strUser, text);
    // Only the memo goes into the entry; a back-at time is not part of a "Back in" entry.
    passJobs().writeLogFile(spec.logCode, strUser, command == StatusCommand::SetMemo ? text : QString());
    formRefreshAll(false);
    return true;
}
