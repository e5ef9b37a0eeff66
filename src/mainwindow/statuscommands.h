#pragma once

#include <QDateTime>
#include <QString>

// The status commands of the Action, tray and user pop-up menus, for the current user or for a status table's
// clicked user.
enum class StatusCommand { In, Out, DoNotDisturb, Vacation, BackIn15, BackIn30, BackIn60, SetMemo, ClearMemo };

// A back-at time as the status board shows it: "hh:mm AM" or "hh:mm PM" on the 12-hour clock, no date.
QString backAtText(const QTime& at);

// Runs the command on the user: the right checked again (one's own name, or an administrator for anybody), the
// status action, the activity-log entry (written whether or not the action stored its change) and a refresh
// pass. Back in: now plus 15, 30 or 60 minutes. Set Memo asks for the memo with the user's present one as the
// default; an empty answer ends the command. False when refused or when the memo box came back empty.
bool runStatusCommand(StatusCommand command, const QString& strUser);
