#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// The lines of the Current Status dialog's five tabs: a read-only snapshot of this client.

struct StatusLine {
    QString label;
    QString value;
    bool operator==(const StatusLine&) const = default;
};

QList<StatusLine> programInfoLines();
QList<StatusLine> defaultUserLines();
// The database-wide features and the database's facts; none while offline.
QList<StatusLine> featureLines();
QList<StatusLine> databaseLines();
// Nine lines, four more in debug mode.
QList<StatusLine> statisticsLines(const QDateTime& now);

// "Enabled" or "Disabled".
QString getEnabledText(bool value);
// 0 "None", 1 "Partial Admin", 2 "Full Admin", any other "<unkown status>".
QString adminLevelText(qint32 level);
// The time since the session started ("mm/dd/yyyy hh:nn:ss AMPM") in whole minutes passed:
// "1 Days   2 Hrs.   5 Min."; "Offline" without a start, "" for a start that is no date.
QString getSessionUptime(const QString& strSessionStart, const QDateTime& now);

enum class ValueColour { Green, Red, Blue };
// Green for "Online" and "Enabled", red for "Offline", "Disabled" and "<unkown status>", blue for the rest.
ValueColour valueColour(const QString& text);

// The database engine this client uses, with its version.
QString databaseTypeText();
