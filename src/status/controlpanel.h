#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// The control panel's window-free parts.

// The name the panel's user list shows selected; set to the current user at each load of the panel.
extern QString gstrControlPanelUser;

// The users of the panel's list: every member of "All" in the current name order, sorted by it.
QStringList controlPanelUserNames();

// Partial (1) and full (2) administrators pick any user in the panel.
bool isPanelAdministrator();
// Whether the signed-in user may set the status of the named user: his own name, or any name for an
// administrator.
bool mayActFor(const QString& strUser);

// A back-at time chosen in the three lists ("--" for unset): the text "hh:nn AM/PM", or the message that names
// the first unset part. "12" with "AM" is midnight, "12" with "PM" noon.
struct BackAtChoice {
    QString strTime;
    QString strError;   // "" when strTime holds the time
    int unsetList = -1; // 0 hour, 1 minute, 2 suffix
};
BackAtChoice backAtTime(const QString& strHour, const QString& strMinute, const QString& strAMPM);

// The back-in time: now plus the minutes, as "hh:nn AM/PM" without a date.
QString backInTime(const QDateTime& now, int minutes);
