/*
 * Tests the system settings controls: reading numbers from box texts, checking the marked columns,
 * building the UPDATE statement, saving each column as its kind stores it, and the rights these
 * need. marked() builds a SettingsEntries in which every given column is both valued and marked,
 * tagged with the loaded database id, so only those columns are checked and written. globalGroup
 * adds a group owned by kGlobalGroupOwner, requeries the group names and returns the new id. The
 * fixture starts with Ann as the session's full administrator and Bob as a standard user.
 */
#include "settingsfixture.h"

#include "admin/groups.h"
#include "admin/settingrows.h"
#include "admin/systemcontrols.h"
#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "db/updatesql.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "startup/loadAdminSettings.h"

namespace {

class SystemSettings : public SettingsAdministrator {
protected:
    // Entries with the given columns marked and their values.
    static SettingsEntries marked(const QHash<QString, QString>& values) {
        SettingsEntries e;
        e.values = values;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            e.marked.insert(it.key());
        e.strDatabaseID = gobjDBAdmin.strDatabaseID;
        return e;
    }
    static qint32 globalGroup(const QString& name) {
        EXPECT_TRUE(addGroup(name, kGlobalGroupOwner));
        grsGroupNames.requery();
        return ownerGroupID(name, kGlobalGroupOwner);
    }
};

// The number is read from the start of the text, after leading spaces and a sign, and the rest is
// ignored. For example "1.50" gives "1.5" and rounds to 2, "2.5" rounds down to the even 2, and
// ".5" rounds to 0.
TEST(SettingNumbers, BoxTextsAreReadFromTheirStartAndRoundedHalfToEven) {
    const struct {
        const char* text;
        const char* normal;
        qint32 whole;
    } cases[] = {
        {"007", "7", 7},
        {"  12 days", "12", 12},
        {"1.50", "1.5", 2},
        {"2.5", "2.5", 2},
        {"abc", "0", 0},
        {"", "0", 0},
        {"-3", "-3", -3},
        {"+4x", "4", 4},
        {".5", "0.5", 0},
        {"1e3", "1000", 1000},
        {"1000.5", "1000.5", 1000},
        {"- 5", "-5", -5},
        {"9.", "9", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(normalizedNumberText(c.text), c.normal);
        EXPECT_EQ(wholeNumber(c.text), c.whole);
    }
    // A value too large for qint32 gives no whole number at all.
    EXPECT_EQ(wholeNumber("9e99"), std::nullopt);
}

TEST_F(SystemSettings, ChecksOfTheMarkedColumnsGiveTheFirstFailingMessage) {
    const qint32 sales = globalGroup("Sales");
    ASSERT_TRUE(addGroup("Mine", bob));
    grsGroupNames.requery();
    const qint32 mine = ownerGroupID("Mine", bob);
    const QString udp = "Invalid UDP Port value.  The valid UDP Port range is 1025 to 65535.";
    const QString refresh = "Invalid minimum refresh rate.  The valid refresh rate is between 15 Second(s) and 12 "
                            "Hour(s)";
    const QString age = "Invalid minimum auto delete period.  The valid auto delete period is between 1 Day(s) and "
                        "12 Month(s)";
    const QString name = "Invalid computer name.  Only letters, digits, '.', '-' and '_' are allowed.";
    // The vacation group case placed before an out-of-range port shows that the group check runs
    // first and its message wins.
    const struct {
        const char* what;
        QHash<QString, QString> values;
        QString message;
    } cases[] = {
        {"udp one below", {{"A24", "1024"}}, udp},
        {"udp lowest", {{"A24", "1025"}}, ""},
        {"udp highest", {{"A24", "65535"}}, ""},
        {"udp one above", {{"A24", "65536"}}, udp},
        {"tcp one above", {{"A25", "65536"}}, "Invalid TCP Port value.  The valid TCP Port range is 1025 to 65535."},
        {"size with a fraction", {{"A67", "1000.5"}}, ""},
        {"size below", {{"A67", "999"}}, "Invalid max file size warning.  The valid range is 1000 to 1000000."},
        {"notifications above",
         {{"A58", "1000"}},
         "Invalid max status change notifications.  The valid range is 1 to 999."},
        {"scroll 0",
         {{"A44", "0"}},
         "Invalid BBS scroll interval.  The valid interval is between 1 Second(s) and 60 Second(s)"},
        {"scroll 60", {{"A44", "60"}}, ""},
        {"random 2",
         {{"A39", "2"}},
         "Invalid random response interval.  The valid interval is between 3 Second(s) and 60 Second(s)"},
        {"refresh 14 seconds", {{"A15", "14"}, {"A16", "Second(s)"}}, refresh},
        {"refresh 15 seconds", {{"A15", "15"}, {"A16", "Second(s)"}}, ""},
        {"refresh 12 hours", {{"A15", "12"}, {"A16", "Hour(s)"}}, ""},
        {"age 12 months", {{"A3", "12"}, {"A4", "Month(s)"}}, ""},
        {"age 52 weeks", {{"A3", "52"}, {"A4", "Week(s)"}}, age},
        {"age 51 weeks", {{"A3", "51"}, {"A4", "Week(s)"}}, ""},
        {"age in hours", {{"A3", "2"}, {"A4", "Hour(s)"}}, age},
        {"clear frequency without unit",
         {{"A52", "1"}, {"A53", ""}},
         "Invalid auto clear frequency.  The valid auto clear frequency is between 1 Day(s) and 12 Month(s)"},
        {"clear age emptied",
         {{"A47", "0"}, {"A48", "Week(s)"}},
         "Invalid auto clear age.  The valid auto clear age is between 1 Day(s) and 12 Year(s)"},
        {"delete frequency 13 months",
         {{"A50", "13"}, {"A51", "Month(s)"}},
         "Invalid auto delete frequency.  The valid auto delete frequency is between 1 Day(s) and 12 Month(s)"},
        {"a global group", {{"A26", QString::number(sales)}}, ""},
        {"no group", {{"A26", "-1"}}, "Invalid vacation approval group."},
        {"a personal group", {{"A26", QString::number(mine)}}, "Invalid vacation approval group."},
        {"group before port", {{"A26", "-1"}, {"A24", "1"}}, "Invalid vacation approval group."},
        {"a host name", {{"A56", "time-server_01.office"}}, ""},
        {"no computer", {{"A56", ""}}, ""},
        {"45 characters", {{"A56", QString(45, 'a')}}, ""},
        {"46 characters", {{"A56", QString(46, 'a')}}, name},
        {"a command", {{"A56", "srv & calc.exe"}}, name},
        {"an option", {{"A56", "-x"}}, name},
        {"a path", {{"A56", "srv\\share"}}, name},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty expected message means every marked column passed.
        EXPECT_EQ(failedSettingsCheck(marked(c.values)), c.message);
    }
    // A pair is checked when either of its columns is marked; unmarked columns are not checked.
    SettingsEntries e = marked({{"A16", "Hour(s)"}});
    e.values.insert("A15", "13");
    EXPECT_EQ(failedSettingsCheck(e), refresh);
    // Values that are present but not marked are not checked, so even a bad port and a missing
    // group pass.
    e = marked({});
    e.values = {{"A24", "1"}, {"A26", "-1"}};
    EXPECT_EQ(failedSettingsCheck(e), "");
}

TEST_F(SystemSettings, TheStatementAssignsTheMarkedColumnsOnceInTheFixedOrder) {
    const QString sql =
        buildSettingsUpdateSQL(marked({{"A16", "Hour(s)"}, {"A14", "1"}, {"A15", "2"}, {"A17", ""}, {"A56", "srv"}}));
    QStringList keys;
    // The text between SET and WHERE is split on ", ", and each column name is taken from before "
    // = ".
    const QString list = sql.section(" SET ", 1).section(" WHERE ", 0, 0);
    for (const QString& assignment : list.split(", "))
        keys << assignment.section(" = ", 0, 0);
    // The hash order is not followed: the builder writes the marked columns in its own fixed
    // order, each once.
    EXPECT_EQ(keys, QStringList({"A15", "A14", "A56", "A16", "A17"}));
    EXPECT_TRUE(sql.startsWith("UPDATE A SET "));
    // The row is chosen by the loaded database id in A7.
    EXPECT_TRUE(sql.endsWith(" WHERE A7 = \"" + gobjDBAdmin.strDatabaseID + "\""));
    // With no marks the statement assigns nothing.
    EXPECT_EQ(countUpdateAssignments(buildSettingsUpdateSQL(marked({}))), 0);
}

TEST_F(SystemSettings, TheSaveWritesOnlyTheMarkedColumnsAsTheirKindsStoreThem) {
    const qint32 sales = globalGroup("Sales");
    // Another client's change of a column this save does not mark survives it.
    ASSERT_TRUE(executeSQL("UPDATE A SET A12 = " + sqlNumber(fieldA12, 1)));
    const SettingsEntries e = marked({{"A67", "1000.5"},
                                      {"A44", "2.5"},
                                      {"A48", "Year(s)"},
                                      {"A43", "Only full admins"},
                                      {"A20", "no such item"},
                                      {"A26", QString::number(sales)},
                                      {"A17", ""},
                                      {"A56", "timehost"},
                                      {"A60", "0"}});
    ASSERT_EQ(saveSettingsEntries(e), SettingsOutcome::Done);
    // 1000.5 is stored as 1000 and 2.5 as 2, the same half-to-even rounding that wholeNumber uses.
    EXPECT_EQ(storedNumber(fieldA67), 1000);
    EXPECT_EQ(storedNumber(fieldA44), 2);
    // The text entries for A48 and A43 are expected to be stored as the numbers 7 and 2.
    EXPECT_EQ(storedNumber(fieldA48), 7);
    EXPECT_EQ(storedNumber(fieldA43), 2);
    // An item text that matches nothing is stored as the field's own error value.
    EXPECT_EQ(storedNumber(fieldA20), fieldA20.varErrorValue.toInt32().value_or(-1));
    EXPECT_EQ(storedNumber(fieldA26), sales);
    EXPECT_EQ(storedSetting(fieldA17).toString(), "");
    EXPECT_EQ(storedSetting(fieldA56).toString(), "timehost");
    EXPECT_EQ(storedNumber(fieldA60), 0);
    EXPECT_EQ(storedNumber(fieldA12), 1);
    // The unmarked port keeps the value loaded in setup.
    EXPECT_EQ(storedNumber(fieldA24), 15001);
}

TEST_F(SystemSettings, OnlyAFullAdministratorSavesClearsOrRunsTheAutoClear) {
    // Records the force argument of each call and returns whatever result is set.
    struct Job : AutoClearJob {
        QStringList calls;
        bool result = true;
        bool checkAutoClear(const QString& strForce) override {
            calls << strForce;
            return result;
        }
    } job;
    // Installs the job only for this test's scope.
    ScopedOverride<AutoClearJob> installed{setAutoClearJob, &job};
    ASSERT_TRUE(executeSQL("UPDATE A SET A63 = \"verifier\""));

    // At level 1 all three calls are refused, and the port, the job and the password below stay
    // untouched.
    gobjMyPreferences.intAdmin = 1;
    EXPECT_EQ(saveSettingsEntries(marked({{"A24", "2000"}})), SettingsOutcome::NotAllowed);
    EXPECT_EQ(runAutoClearNow(), SettingsOutcome::NotAllowed);
    EXPECT_EQ(clearDatabasePassword(), SettingsOutcome::NotAllowed);
    EXPECT_EQ(storedNumber(fieldA24), 15001);
    EXPECT_TRUE(job.calls.isEmpty());
    EXPECT_TRUE(databasePasswordStored());

    gobjMyPreferences.intAdmin = 2;
    EXPECT_EQ(runAutoClearNow(), SettingsOutcome::Done);
    job.result = false;
    EXPECT_EQ(runAutoClearNow(), SettingsOutcome::Failed);
    // Each run passed "False" as its force argument, and a false result from the job is reported
    // as Failed.
    EXPECT_EQ(job.calls, QStringList({"False", "False"}));
    EXPECT_EQ(clearDatabasePassword(), SettingsOutcome::Done);
    EXPECT_EQ(storedSetting(fieldA63).toString(), "");
}

} // namespace
