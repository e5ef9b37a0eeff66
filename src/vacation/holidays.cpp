/*
 * Reads, checks and writes the company holidays. readHolidays refreshes the shared holiday
 * recordset and copies it. The two check functions show a warning box and refuse input before a
 * caller stores it. addCompanyHoliday and updateHoliday write through addHoliday and through the
 * UPDATE that buildHolidayUpdateSQL builds, with the days turned to text by datetext::date.
 */
#include "vacation/holidays.h"

#include "db/adminlevel.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "db/updatesql.h"
#include "db/valuecoding.h"
#include "dictionary/constants.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "platform/boxes.h"
#include "platform/datetext.h"
#include "posting/postboard.h"
#include "util/textutil.h"
#include "util/trap.h"

namespace {

void warn(const QString& text) {
    msgBox(text, BoxButtons::OK, BoxIcon::Exclamation);
}

QString assignment(const classTableFields& field, const QString& value) {
    return field.strName + QStringLiteral(" = ") + value;
}

} // namespace

std::optional<std::vector<Holiday>> readHolidays() {
    return trapped("readHolidays", std::nullopt, []() -> std::optional<std::vector<Holiday>> {
        // The requery is trapped on its own, so a failed refresh still lets the rows last read be
        // copied; only a failure while walking them gives nothing.
        trapped("readHolidays requery", [] { grsHolidays.requery(); });
        std::vector<Holiday> holidays;
        for (Recordset rows = grsHolidays.clone(); !rows.eof(); rows.moveNext())
            holidays.push_back({decodeField(rows, fieldH2).toInt32().value_or(-1),
                                decodeField(rows, fieldH3).toString(), decodeField(rows, fieldH1).toString(),
                                decodeField(rows, fieldH4).toString()});
        return holidays;
    });
}

bool isHolidayNameAccepted(const QString& strName, bool bolCheckExisting) {
    // Blanks alone make no name: the stored name would be empty.
    const QString name = strName.trimmed();
    if (name.isEmpty()) {
        warn(QStringLiteral("Please enter a name for the holiday."));
        return false;
    }
    // Every character of gstrQuote is refused, and the warning lists them through spaceOutChars.
    if (containsAnyChar(name, gstrQuote)) {
        warn(QStringLiteral("The holiday name contains an invalid character.  The following character(s) are not "
                            "valid:  ") +
             spaceOutChars(gstrQuote));
        return false;
    }
    // Only a positive id counts as an existing holiday; the check uses the trimmed name.
    if (bolCheckExisting && getHolidayID(name) > 0) {
        warn(QStringLiteral("The holiday '") + name + QStringLiteral("' already exists."));
        return false;
    }
    return true;
}

bool areHolidayDaysAccepted(const QDate& from, const QDate& to) {
    // daysTo is negative only when to is earlier, so a one-day holiday with from equal to to
    // passes.
    if (from.daysTo(to) < 0) {
        warn(QStringLiteral("The holiday 'From' date must be the same, or earlier, than the holiday 'To' date."));
        return false;
    }
    return true;
}

bool addCompanyHoliday(const QDate& from, const QDate& to, const QString& strName) {
    return addHoliday(datetext::date(from), datetext::date(to), strName);
}

QString buildHolidayUpdateSQL(qint32 lngHolidayID, const HolidayChanges& changes) {
    return trapped("buildHolidayUpdateSQL", QString(), [&] {
        // The key condition goes in before any assignment. With no change, the statement holds no
        // assignment, and updateHoliday detects that.
        QString sql = buildUpdateSQL(0, QString(), tableH.strName);
        sql = buildUpdateSQL(2, sql, assignment(fieldH2, sqlNumber(fieldH2, lngHolidayID)));
        QStringList assignments;
        if (changes.name)
            assignments << assignment(fieldH3, sqlText(fieldH3, *changes.name));
        if (changes.from)
            assignments << assignment(fieldH1, sqlText(fieldH1, datetext::date(*changes.from)));
        if (changes.to)
            assignments << assignment(fieldH4, sqlText(fieldH4, datetext::date(*changes.to)));
        for (const QString& set : assignments)
            sql = buildUpdateSQL(1, sql, set);
        // A coding failure in any value throws inside the trap, so the caller gets "" rather than
        // a partial statement.
        return sql;
    });
}

bool updateHoliday(qint32 lngHolidayID, const HolidayChanges& changes) {
    if (!isFullAdministrator())
        return false;
    const QString sql = buildHolidayUpdateSQL(lngHolidayID, changes);
    if (sql.isEmpty())
        return false;
    // A statement with no assignment is not run and counts as success, so saving an unchanged
    // holiday writes nothing and returns true.
    return countUpdateAssignments(sql) <= 0 || executeSQL(sql);
}
