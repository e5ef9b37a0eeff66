/*
 * Window-free helpers for the status control panel: the user list, who may set whose status, and
 * the back-at and back-in times.
 */
#include "status/controlpanel.h"

#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "platform/datetext.h"
#include "session/classMyPreferences.h"
#include "session/runstate.h"

QString gstrControlPanelUser;

QStringList controlPanelUserNames() {
    QStringList names;
    Recordset rs = grsUsersByGroup.clone();
    rs.setFilter(filterText(fieldG2, QStringLiteral("All")));
    // Any name-sort setting other than E6 sorts by E9.
    rs.setSort((gstrNameSortField == fieldE6.strName ? fieldE6.strName : fieldE9.strName) + QStringLiteral(" ASC"));
    for (; !rs.eof(); rs.moveNext())
        names << getUserName(decodeFromDB(rs.field(fieldE3.strName), fieldE3.lngID).toInt32().value_or(-3));
    return names;
}

bool isPanelAdministrator() {
    return gobjMyPreferences.intAdmin == 1 || gobjMyPreferences.intAdmin == 2;
}

bool mayActFor(const QString& strUser) {
    return isPanelAdministrator() || strUser == gobjMyPreferences.strDefaultUser;
}

BackAtChoice backAtTime(const QString& strHour, const QString& strMinute, const QString& strAMPM) {
    const QString unset = QStringLiteral("--");
    if (strHour == unset)
        return {{}, QStringLiteral("Invalid Hour"), 0};
    if (strMinute == unset)
        return {{}, QStringLiteral("Invalid Minute"), 1};
    if (strAMPM == unset)
        return {{}, QStringLiteral("Invalid Time Suffix. Please select 'AM' or 'PM'"), 2};
    // The % 12 turns 12 into 0 before the PM offset is added: 12 AM gives hour 0, 12 PM gives 12,
    // and 3 PM gives 15.
    const int hour = strHour.toInt() % 12 + (strAMPM == QStringLiteral("PM") ? 12 : 0);
    return {datetext::shortTime(QTime(hour, strMinute.toInt())), {}, -1};
}

QString backInTime(const QDateTime& now, int minutes) {
    // The result wraps past midnight with no date: 11:50 PM plus 20 minutes shows 12:10 AM.
    return datetext::shortTime(now.addSecs(qint64(minutes) * 60).time());
}
