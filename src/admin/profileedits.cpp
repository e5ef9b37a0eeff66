/*
 * Builds, checks and stores the default user profile that a full administrator edits.
 * buildDefaultProfileString turns the editor's 42 position values into the "$"-joined profile
 * text. checkDefaultProfile checks that text's values first against single bounds, then as
 * number-and-unit totals, and stops at the first failure. buildDefaultProfileUpdate wraps the
 * profile text in the settings-row UPDATE, and storeDefaultProfile checks the right, builds that
 * statement and runs it.
 */
#include "admin/profileedits.h"

#include "admin/boundchecks.h"
#include "admin/rights.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "db/updatesql.h"
#include "dictionary/fields.h"
#include "dictionary/profilestrings.h"
#include "dictionary/tables.h"
#include "session/classDBAdmin.h"
#include "util/timeunits.h"
#include "util/trap.h"

#include <QStringList>

namespace {

// Position of the stored password in the profile; it is always written empty.
constexpr int kStoredPassword = 14;

// Positions 0 to 3 and 20 are the workstation's own, so they take getProfileDefaultValue instead
// of the editor's text.
bool takesCurrentDefault(int index) {
    return (index >= 0 && index <= 3) || index == 20;
}

// Reads a unit list's text as its whole number. A text that is not a number, or is outside 32
// bits, gives 0 rather than nothing.
qint32 factorOf(const QString& text) {
    return wholeNumber(text).value_or(0);
}

// One bounds check on a single position: the field descriptor holds the bounds, and unit is
// appended to each bound in the message ("" for none).
struct SingleCheck {
    int index;
    const classTableFields* field;
    const char* head;
    const char* unit;
};

// A number position and its unit position, compared as a total through toDays or toSeconds, with
// the bounds taken from the two descriptors.
struct PairCheck {
    int number;
    int factor;
    const classTableFields* numberField;
    const classTableFields* factorField;
    PairTotal total;
    const char* head;
};

} // namespace

QString buildDefaultProfileString(const ProfileValues& values) {
    QStringList parts;
    for (int index = 0; index < kProfileSize; ++index) {
        // The default test comes first, then the blanking test, then the editor's value. For
        // example, values[14] is dropped for "" and values[2] for the current default, whatever
        // they hold.
        if (takesCurrentDefault(index))
            parts << getProfileDefaultValue(index);
        else if (index == kStoredPassword || (index >= 33 && index <= 36))
            parts << QString();
        else
            parts << values[size_t(index)];
    }
    // Empty parts keep their place, so the 42 parts always give 41 separators and every position
    // stays where it is read.
    return parts.join(QLatin1Char('$'));
}

QString checkDefaultProfile(const ProfileValues& values) {
    using namespace profileindex;
    static const SingleCheck singles[] = {
        {kMaxLogFileSize, &fieldMaxLogFileSize, "Invalid max log file size.  The valid file size range is ", "kb"},
        {kMaxNames, &fieldMaxNamesPerScreen, "Invalid max names per screen (status table).  The valid range is ", ""},
        {kMaxNamesVC, &fieldMaxNamesVCPerScreen,
         "Invalid max names per screen (vacation calendar).  The valid range is ", ""},
        {kMaxMessages, &fieldMaxMessagesPerScreen, "Invalid max messages per screen.  The valid range is ", ""},
        {kIconBlinkRate, &fieldIconBlinkRate, "Invalid icon blink rate.  The valid range is ", ""},
    };
    // The single checks return on the first failure, so the pair checks run only when all five
    // pass; the message ends with "min kb to max kb." or "min to max.".
    for (const SingleCheck& check : singles)
        if (!isWithinBounds(values[size_t(check.index)], *check.field))
            return QString::fromLatin1(check.head) + boundsText(*check.field, QString::fromLatin1(check.unit)) +
                   QLatin1Char('.');
    static const PairCheck pairs[] = {
        {kAutoDeleteFrequencyNumber, kAutoDeleteFrequencyFactor, &fieldE22, &fieldE23, toDays,
         "Invalid default user profile auto delete frequency.  The valid default user profile auto delete frequency "
         "is between "},
        {kAutoDeleteNumber, kAutoDeleteFactor, &fieldE20, &fieldE21, toDays,
         "Invalid default user profile auto delete age.  The valid default user profile auto delete age is between "},
        {kRefreshNumber, kRefreshFactor, &fieldDataRefreshNumber, &fieldDataRefreshFactor, toSeconds,
         "Invalid default user profile data refresh rate.  The valid default user data refresh rate is between "},
    };
    for (const PairCheck& check : pairs) {
        const TimePair minimum = minimumPair(*check.numberField, *check.factorField);
        const TimePair maximum = maximumPair(*check.numberField, *check.factorField);
        // A non-numeric unit reaches isPairWithin as 0. The message lists both pairs with " and "
        // and, unlike the single checks, adds no closing period.
        if (!isPairWithin(values[size_t(check.number)], factorOf(values[size_t(check.factor)]), minimum, maximum,
                          check.total))
            return QString::fromLatin1(check.head) + pairText(minimum) + QStringLiteral(" and ") + pairText(maximum);
    }
    return QString();
}

QString buildDefaultProfileUpdate(const QString& strProfile) {
    // An empty string is the fallback result, which storeDefaultProfile reports as Failed.
    return trapped("buildDefaultProfileUpdate", QString(), [&] {
        // Step 0 starts the statement on table A, step 2 adds the A7 condition on this database's
        // id, and step 1 adds the A1 assignment.
        QString sql = buildUpdateSQL(0, QString(), tableA.strName);
        sql = buildUpdateSQL(2, sql,
                             fieldA7.strName + QStringLiteral(" = ") + sqlText(fieldA7, gobjDBAdmin.strDatabaseID));
        return buildUpdateSQL(1, sql, fieldA1.strName + QStringLiteral(" = ") + sqlText(fieldA1, strProfile));
    });
}

ProfileSaveOutcome storeDefaultProfile(const QString& strProfile) {
    if (!isFullAdministrator())
        return ProfileSaveOutcome::NotAllowed;
    const QString sql = buildDefaultProfileUpdate(strProfile);
    if (sql.isEmpty())
        return ProfileSaveOutcome::Failed;
    // A statement with no assignment has nothing to write and counts as saved without running.
    if (countUpdateAssignments(sql) == 0)
        return ProfileSaveOutcome::Saved;
    return executeSQL(sql) ? ProfileSaveOutcome::Saved : ProfileSaveOutcome::Failed;
}
