/*
 * Builds the label and value lines of the status view from the settings objects, the session
 * counters and the database counts. Each ...Lines function returns its StatusLine pairs in display
 * order. featureLines and databaseLines return an empty list while the connection is closed, so
 * those sections stay blank offline. Text helpers turn flags, levels and amounts into words.
 * valueColour then picks a colour from the finished text alone: red for Offline, Disabled and the
 * unknown marker, green for Online and Enabled, and blue for anything else.
 */
#include "status/currentstatus.h"

#include "db/counts.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "dictionary/programversion.h"
#include "net/token.h"
#include "platform/datetext.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/mainsession.h"
#include "session/statistics.h"
#include "startup/registryvalues.h"
#include "status/statuswatches.h"
#include "util/fileutil.h"
#include "util/timeunits.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {

// Returned by the switch helpers for any value they do not list; valueColour compares against this
// same constant.
const QString kUnknownStatus = QStringLiteral("<unkown status>");

QString number(qint64 value) {
    return QString::number(value);
}

QString amount(qint64 value, qint32 factor) {
    // The value, one space, then the name getFactorName gives for the factor.
    return number(value) + u' ' + getFactorName(factor);
}

bool isOnline() {
    // Any state other than closed counts as online.
    return gcnDatabase.state() != Connection::adStateClosed;
}

QString phoneFormatText(qint32 format) {
    switch (format) {
    case 0:
        return QStringLiteral("None");
    case 1:
        return QStringLiteral("United States");
    default:
        return kUnknownStatus;
    }
}

} // namespace

QString getEnabledText(bool value) {
    return value ? QStringLiteral("Enabled") : QStringLiteral("Disabled");
}

QString adminLevelText(qint32 level) {
    switch (level) {
    case 0:
        return QStringLiteral("None");
    case 1:
        return QStringLiteral("Partial Admin");
    case 2:
        return QStringLiteral("Full Admin");
    default:
        return kUnknownStatus;
    }
}

QString getSessionUptime(const QString& strSessionStart, const QDateTime& now) {
    if (strSessionStart.isEmpty())
        return QStringLiteral("Offline");
    const std::optional<QDateTime> start = datetext::parse(strSessionStart);
    if (!start)
        return QString();
    // Both times are cut to the whole minute before subtracting, so 10:00:59 to 10:01:00 counts as
    // one minute.
    const auto minuteOf = [](const QDateTime& dt) {
        return QDateTime(dt.date(), QTime(dt.time().hour(), dt.time().minute())).toSecsSinceEpoch() / 60;
    };
    // For example, 1500 minutes give d = 1 with 60 left, then h = 1 with 0 left: "1 Days   1 Hrs.
    // 0 Min.". A negative difference keeps d and h at 0 and shows negative minutes.
    qint64 m = minuteOf(now) - minuteOf(*start);
    const qint64 d = m >= 1440 ? m / 1440 : 0;
    m -= d * 1440;
    const qint64 h = m >= 60 ? m / 60 : 0;
    m -= h * 60;
    return number(d) + QStringLiteral(" Days   ") + number(h) + QStringLiteral(" Hrs.   ") + number(m) +
           QStringLiteral(" Min.");
}

ValueColour valueColour(const QString& text) {
    // Only the finished text decides the colour, so any value that equals one of these words gets
    // that colour.
    if (text == QStringLiteral("Offline") || text == QStringLiteral("Disabled") || text == kUnknownStatus)
        return ValueColour::Red;
    if (text == QStringLiteral("Online") || text == QStringLiteral("Enabled"))
        return ValueColour::Green;
    return ValueColour::Blue;
}

QString databaseTypeText() {
    // The version is that of the SQLite library in use at run time.
    return QStringLiteral("SQLite ") + QString::fromLatin1(sqlite3_libversion());
}

QList<StatusLine> programInfoLines() {
    return {{QStringLiteral("Program Name"), QStringLiteral("Brevantix")},
            {QStringLiteral("Version"), runningVersion()},
            {QStringLiteral("Build Date"), QStringLiteral("August 02, 2003")}};
}

QList<StatusLine> defaultUserLines() {
    const classMyPreferences& p = gobjMyPreferences;
    // A log file that does not exist counts as 0 bytes.
    const qint64 logSize = fileExists(p.strLogFilePath) ? QFileInfo(p.strLogFilePath).size() : 0;
    return {
        {QStringLiteral("User Name"), p.strDefaultUser},
        {QStringLiteral("Privilege Level"), adminLevelText(p.intAdmin)},
        {QStringLiteral("E-Mail Address"), p.strEmailAddress},
        {QStringLiteral("Autolog"), getEnabledText(p.mbAutoLog)},
        {QStringLiteral("Generate Log File"), getEnabledText(p.mbGenLog)},
        {QStringLiteral("Refresh Rate"), amount(p.lngDataRefreshNumber, p.intDataRefreshFactor)},
        {QStringLiteral("Maximum Message Age"),
         p.mbAutoDelete ? amount(p.lngAutoDeleteNumber, p.intAutoDeleteFactor) : getEnabledText(false)},
        {QStringLiteral("Run In System Tray"), getEnabledText(p.mbSystemTray)},
        {QStringLiteral("Current Log File Size (B)"), number(logSize)},
        {QStringLiteral("Maximum Log File Size (B)"), number(qint64(p.lngMaxLogFileSize) * 1000)},
    };
}

QList<StatusLine> featureLines() {
    // While the connection is closed the section is empty.
    if (!isOnline())
        return {};
    const classDBAdmin& a = gobjDBAdmin;
    return {
        {QStringLiteral("Notes"), getEnabledText(a.mbEnableNotes)},
        {QStringLiteral("Phone Messages"), getEnabledText(a.mbEnablePhoneMessages)},
        {QStringLiteral("Vacation System"), getEnabledText(a.mbEnableVacationSystem)},
        {QStringLiteral("Auto-Update Vacations"), getEnabledText(a.mbAutoUpdateVacation)},
        {QStringLiteral("Vacation Approval Required"), getEnabledText(a.mbVacationApprovalRequired)},
        {QStringLiteral("Vacation Approval Group"), getGroupName(a.lngVacationApprovalGroup)},
        {QStringLiteral("\"Send E-Mail To...\" Option"), getEnabledText(a.bolSendEmailToEnabled)},
        {QStringLiteral("<NO USER> Login Option"), getEnabledText(a.bolNoUserEnabled)},
        {QStringLiteral("Privelege Level for <NO USER>"), adminLevelText(a.intNoUserPermissions)},
        {QStringLiteral("Status Change Notifications"), getEnabledText(a.mbNotifications)},
        {QStringLiteral("Max. Status Change Notifications"), number(a.mbNotifications ? kStatusWatchSlots : 0)},
        {QStringLiteral("Phone Number Format"), phoneFormatText(a.intPhoneFormat)},
        {QStringLiteral("Minimum Refresh Rate"),
         a.mbDataRefreshMin ? amount(a.intDataRefreshMinNumber, a.intDataRefreshMinFactor) : getEnabledText(false)},
        {QStringLiteral("Maximum Message Age"),
         a.mbAutoDeleteMax ? amount(a.intAutoDeleteMaxNumber, a.intAutoDeleteMaxFactor) : getEnabledText(false)},
        {QStringLiteral("Communications Port (UDP)"), number(a.lngUDPPort)},
        {QStringLiteral("Communications Port (TCP)"), number(a.lngTCPPort)},
        {QStringLiteral("Random Response Interval"), amount(a.intRandomInterval, 1)},
        {QStringLiteral("Force Log File"), getEnabledText(a.mbForceLogFile)},
    };
}

QList<StatusLine> databaseLines() {
    if (!isOnline())
        return {};
    const classDBAdmin& a = gobjDBAdmin;
    const std::optional<QDateTime> created = datetext::parse(a.strDBDate);
    return {
        {QStringLiteral("Database Name"), a.strDBName},
        {QStringLiteral("Database ID"), a.strDatabaseID},
        {QStringLiteral("Database Type"), databaseTypeText()},
        {QStringLiteral("Database Version"), a.strDBVersion},
        {QStringLiteral("Current User Count"), number(getUserCount())},
        {QStringLiteral("Database Created On"), created ? datetext::date(created->date()) : a.strDBDate},
        {QStringLiteral("Current Database Size (B)"), number(QFileInfo(gobjMyPreferences.strDbLocation).size())},
        {QStringLiteral("Total Notes in DB"), number(countNotes())},
        {QStringLiteral("Total Phone Messages in DB"), number(countPhoneMessages())},
        {QStringLiteral("Total Vacation Requests in DB"), number(countVacationRequests())},
        {QStringLiteral("Total Vacation Schedules in DB"), number(countVacationSchedules())},
        {QStringLiteral("Total Holiday Schedules in DB"), number(countHolidays())},
        {QStringLiteral("Total Bulletin Board Posts in DB"), number(countBulletinPosts())},
    };
}

QList<StatusLine> statisticsLines(const QDateTime& now) {
    QList<StatusLine> lines = {
        {QStringLiteral("Current Session Start"), gstrSessionStart},
        {QStringLiteral("Session Uptime"), getSessionUptime(gstrSessionStart, now)},
        {QStringLiteral("Session Number"), number(glngSessionNumber)},
        {QStringLiteral("Session ID"), gstrSessionID},
        {QStringLiteral("Database Accesses"), number(glngDatabaseAccesses)},
        {QStringLiteral("Messages Sent"), number(glngMessagesSent)},
        {QStringLiteral("Messages Received"), number(glngMessagesReceived)},
        {QStringLiteral("Total Network Messages"), number(glngNetworkMessages)},
        {QStringLiteral("Cur. Status Change Notifications"), number(glngStatusWatchCount)},
    };
    // The lookup counts and the token lines are added only with debugging on.
    if (gobjMyPreferences.mbEnableDebug) {
        // An empty name from getUserName is replaced by a fixed placeholder.
        const QString holder = getUserName(glngTokenHolderID);
        lines += {
            {QStringLiteral("Total DB Input Field Lookups"), number(glngFieldInputLookups)},
            {QStringLiteral("Total DB Output Field Lookups"), number(glngFieldOutputLookups)},
            {QStringLiteral("Token Holder"), holder.isEmpty() ? QStringLiteral("<unknown status>") : holder},
            {QStringLiteral("Token As Of"), gstrTokenDate + u' ' + gstrTokenTime},
        };
    }
    return lines;
}
