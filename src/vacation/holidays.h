#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// The company's holidays (table H): a name and a first and last day, the same day for a one-day holiday.
struct Holiday {
    qint32 lngID = -1; // H2
    QString strName;   // H3
    QString strFrom;   // H1, as stored
    QString strTo;     // H4, as stored
};

// Every holiday after a requery of grsHolidays (a failed requery leaves the rows last read), in the rows' order;
// nothing when a read failed.
std::optional<std::vector<Holiday>> readHolidays();

// The checks of a holiday's name, each refusal with its warning box: empty once the blanks are trimmed, holding
// a double quote, and, when asked, the name of a stored holiday. True when the name passes.
bool isHolidayNameAccepted(const QString& strName, bool bolCheckExisting);
// The last day before the first is refused with its warning box. True when the days pass.
bool areHolidayDaysAccepted(const QDate& from, const QDate& to);

// Stores a new holiday through addHoliday, the days as "mm/dd/yyyy": false, with nothing written and no box, unless
// the session is a full administrator; a statement that fails shows its own box.
bool addCompanyHoliday(const QDate& from, const QDate& to, const QString& strName);

// The values of a stored holiday that the user changed; only those are written.
struct HolidayChanges {
    std::optional<QString> name; // H3
    std::optional<QDate> from;   // H1
    std::optional<QDate> to;     // H4
};

// "UPDATE H SET ... WHERE H2 = id" with one assignment per changed value, in the order name, from, to; the days
// as "mm/dd/yyyy". "" when a value cannot be coded.
QString buildHolidayUpdateSQL(qint32 lngHolidayID, const HolidayChanges& changes);

// Writes the changes through executeSQL, which shows its own box when the statement fails. True when nothing
// failed, also when nothing was changed and no statement ran. False, with nothing written and no box, unless the
// session is a full administrator.
bool updateHoliday(qint32 lngHolidayID, const HolidayChanges& changes);
