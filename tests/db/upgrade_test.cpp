/*
 * Tests the upgrade chain. compareVersions orders dotted version numbers, upgradeClientVersion
 * moves a stored client version on to 2.0.2 and writes it only when it changes, and
 * upgradeDatabase asks for confirmation before it runs the 2.0.1 and 2.0.2 schema steps on the
 * shared connection. The fixture builds a file in its 2.0.0 shape by dropping the newer columns
 * and records every box. It can also run a hook while the question is showing, to check that a
 * nested call asks nothing.
 */
#include "db/globalrecordsets.h"
#include "db/sqlvalues.h"
#include "db/upgrade.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "platform/boxes.h"
#include "platform/connection.h"
#include "platform/userstore.h"
#include "session/classDBAdmin.h"
#include "startup/clientversion.h"
#include "startup/registryvalues.h"
#include "support/builtdatabase.h"
#include "support/dictionaryfixture.h"
#include "support/tracerecorder.h"

#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

TEST(CompareVersions, OrdersByTheFirstNumberThatDiffers) {
    struct Case {
        const char* first;
        const char* second;
        qint32 result;
    };
    const Case cases[] = {
        {"2.0.10", "2.0.9", 1},
        {"2.0", "2.0.0", -1}, // a missing number counts as -1
        {"2.0.2", "2.0.2", 0},
        {"2.0.1", "2.1.0", -1},
        {"3", "2.9.9", 1},
        {"2..1", "2.0.1", -1},
        {"2.x.1", "2.0.1", 0}, // a number that is no number counts as 0
        {"2.0.2.7", "2.0.2", 0},
        {"", "", 0},
        {"99999999999.0.0", "1.0.0", 0}, // unreadable
    };
    for (const Case& c : cases)
        EXPECT_EQ(compareVersions(c.first, c.second), c.result) << c.first << " / " << c.second;
}

TEST(UpgradeClientVersion, MovesAlongTheChainAndWritesOnlyAChange) {
    // The dictionary is built and a memory store is swapped in for the user values, and the
    // previous store is restored at the end.
    buildDictionaryOnce();
    MemoryUserValueStore store;
    UserValueStore* previous = setUserValueStore(&store);
    struct Case {
        const char* stored;
        const char* result;
        bool written;
    };
    // "0.09.1" reaches 2.0.2 as "0.9.1" does, and "2.0.10" is above 2.0.2 because 10 > 2. A
    // version above the end of the chain, or one outside it, comes back unchanged and is not
    // written.
    const Case cases[] = {
        {"0.9.1", "2.0.2", true},  {"0.8.0", "2.0.2", true},   {"2.0.1", "2.0.2", true},
        {"2.0.2", "2.0.2", false}, {"2.0.6", "2.0.2", false},  {"1.0.0", "1.0.0", false}, // no way to 2.0.2
        {"0.09.1", "2.0.2", true}, {"2.0.10", "2.0.2", false},
    };
    for (const Case& c : cases) {
        // The marker is written before each case, so the check after the call can tell whether the
        // version was written.
        ASSERT_TRUE(setRegClientVersion("marker"));
        EXPECT_EQ(upgradeClientVersion(c.stored), c.result) << c.stored;
        EXPECT_EQ(getRegClientVersion(), c.written ? QString(c.result) : "marker") << c.stored;
    }
    setUserValueStore(previous);
}

// A box service that runs a hook when a question is shown, as the refresh timer may while a box is open.
class HookedBoxes : public BoxRecorder {
public:
    std::function<void()> onQuestion;
    BoxResult message(const BoxRequest& request) override {
        // The hook runs only for a Yes/No question and before the box is recorded, so a call made
        // from the hook happens while the question is still open.
        if (request.buttons == BoxButtons::YesNo && onQuestion)
            onQuestion();
        return BoxRecorder::message(request);
    }
};

class UpgradeDatabaseTest : public testing::Test {
protected:
    void SetUp() override {
        // The shared admin object is saved here and restored in TearDown, because buildOld
        // overwrites its database id.
        saved = gobjDBAdmin;
        setBoxService(&boxes);
    }
    void TearDown() override {
        gcnDatabase.close();
        setBoxService(nullptr);
        gobjDBAdmin = saved;
    }

    // A database as version 2.0.0 left it: without A76, A74, A75 and (unless told otherwise) E25, with two
    // users; connected as the shared connection.
    void buildOld(const QString& version, bool withE25 = false) {
        SettingsRow row;
        row.version = version;
        ASSERT_TRUE(db.build(&row));
        ASSERT_TRUE(db.execute({"INSERT INTO E (E2, E6) VALUES (\"ann\", \"Ann Lee\")",
                                "INSERT INTO E (E2, E6) VALUES (\"bob\", \"Bob Ray\")"}));
        // The columns are dropped through sqlite3 on a connection of its own, which closes at the
        // end of the block before the shared connection opens the file.
        QStringList drops = {"ALTER TABLE A DROP COLUMN A76", "ALTER TABLE A DROP COLUMN A74",
                             "ALTER TABLE A DROP COLUMN A75"};
        if (!withE25)
            drops << "ALTER TABLE E DROP COLUMN E25";
        {
            Connection file;
            file.open(db.path);
            for (const QString& drop : drops)
                ASSERT_EQ(sqlite3_exec(file.handle(), drop.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        // Copying the id lets the upgrade's WHERE A7 condition match the settings row.
        gobjDBAdmin.strDatabaseID = row.databaseID;
        gcnDatabase.open(db.path);
    }

    // A settings column as the file holds it, decoded.
    QString setting(const classTableFields& field) const {
        // Reads through a fresh connection, so the value is what the file holds and not what the
        // shared connection has cached.
        Connection file;
        file.open(db.path);
        return decodeFromDB(file.query("SELECT " + field.strName + " FROM A")->value(0, 0), field.lngID).toString();
    }

    const QString question = "You are about to upgrade the central database from version: 2.0.0 to: 2.0.2.  Are you "
                             "sure you want to continue?\r\n\r\nNote: All Windows clients will need to be upgraded "
                             "to at least client version 2.0.1";
    const QString notNow = "The database will not be upgraded now.  Some new or enhanced features may not work "
                           "correctly until the database is upgraded.";

    classDBAdmin saved;
    HookedBoxes boxes;
    BuiltDatabase db;
};

TEST_F(UpgradeDatabaseTest, YesTakesA200DatabaseThroughBothSteps) {
    buildOld("2.0.0");
    boxes.messageAnswers = {BoxResult::Yes};
    TraceRecorder trace;
    // One Yes covers both steps, so 2.0.0 ends at 2.0.2 with the question box followed by the
    // success box.
    EXPECT_EQ(upgradeDatabase("2.0.0", db.path), "2.0.2");

    ASSERT_EQ(boxes.messages.size(), 2);
    EXPECT_EQ(boxes.messages[0].text, question);
    EXPECT_EQ(boxes.messages[0].buttons, BoxButtons::YesNo);
    EXPECT_EQ(boxes.messages[0].icon, BoxIcon::Exclamation);
    EXPECT_EQ(boxes.messages[0].defaultButton, 1);
    EXPECT_EQ(boxes.messages[1].text, "The database has been upgraded to version 2.0.2");
    EXPECT_EQ(boxes.messages[1].icon, BoxIcon::Information);

    // Both version updates write A70 as 2.0.1 and A73 as 0.0.0, and only A11 differs between the
    // steps.
    const QString where = " WHERE A7 = \"***\""; // the database id is masked in the trace
    auto versions = [&](const char* version) {
        return "UPDATE A SET A11 = " + sqlText(fieldA11, version) + ", A70 = " + sqlText(fieldA70, "2.0.1") +
               ", A73 = " + sqlText(fieldA73, "0.0.0") + where;
    };
    // The 2.0.1 step adds four columns and then writes version 2.0.1. The 2.0.2 step fills the new
    // settings, gives every user an empty E25 and then writes version 2.0.2.
    EXPECT_EQ(trace.texts,
              QStringList({"ALTER TABLE A ADD COLUMN A76 INT NULL", "ALTER TABLE A ADD COLUMN A74 INT NULL",
                           "ALTER TABLE A ADD COLUMN A75 INT NULL",
                           "ALTER TABLE E ADD COLUMN E25 TEXT(250) WITH COMP NULL", versions("2.0.1"),
                           "UPDATE A SET A76 = " + sqlBare(fieldA76, Variant::fromInt16(0)) + ", A75 = " +
                               sqlNumber(fieldA75, 0) + ", A74 = " + sqlBare(fieldA74, Variant::fromInt16(1)) + where,
                           "UPDATE E SET E25 = \"\" WHERE E3 > 0", versions("2.0.2")}));

    EXPECT_EQ(setting(fieldA11), "2.0.2");
    EXPECT_EQ(setting(fieldA70), "2.0.1");
    EXPECT_EQ(setting(fieldA73), "0.0.0");
    EXPECT_EQ(setting(fieldA76), "0");
    EXPECT_EQ(setting(fieldA75), "0");
    EXPECT_EQ(setting(fieldA74), "1");
    // Both users in the file get the empty E25.
    EXPECT_EQ(db.cell("SELECT COUNT(*) FROM E WHERE E25 = ''"), "2");
}

TEST_F(UpgradeDatabaseTest, AFailedStatementRollsTheWholeStepBack) {
    // Because E25 already exists, the fourth ALTER fails, and A76, which was added earlier in the
    // same step, is gone again afterwards.
    buildOld("2.0.0", true); // E25 is there already: its ALTER fails
    boxes.messageAnswers = {BoxResult::Yes};
    EXPECT_EQ(upgradeDatabase("2.0.0", db.path), "2.0.0");
    ASSERT_EQ(boxes.messages.size(), 2); // the question and the runner's error box, nothing of its own
    EXPECT_TRUE(boxes.messages[1].text.contains("duplicate column name")) << boxes.messages[1].text.toStdString();
    EXPECT_FALSE(db.columns("A").contains("A76"));
    EXPECT_EQ(setting(fieldA11), "2.0.0");
    // The connection is usable again: no transaction was left open.
    EXPECT_NO_THROW(gcnDatabase.beginTrans());
}

TEST_F(UpgradeDatabaseTest, NoLeavesTheDatabaseAndSaysSo) {
    buildOld("2.0.1", true);
    // Answering No leaves the version where it was and shows the notNow box.
    boxes.messageAnswers = {BoxResult::No};
    EXPECT_EQ(upgradeDatabase("2.0.1", db.path), "2.0.1");
    ASSERT_EQ(boxes.messages.size(), 2);
    EXPECT_TRUE(boxes.messages[0].text.contains("from version: 2.0.1 to: 2.0.2."));
    EXPECT_EQ(boxes.messages[1].text, notNow);
    EXPECT_EQ(boxes.messages[1].icon, BoxIcon::Information);
    EXPECT_EQ(setting(fieldA11), "2.0.1");

    // Asked again at the next settings load; Yes then runs only the 2.0.2 step.
    boxes.clear();
    boxes.messageAnswers = {BoxResult::Yes};
    TraceRecorder trace;
    // The second call, answered Yes, upgrades the same file from 2.0.1 to 2.0.2.
    EXPECT_EQ(upgradeDatabase("2.0.1", db.path), "2.0.2");
    EXPECT_EQ(trace.texts.size(), 1);
    EXPECT_EQ(setting(fieldA11), "2.0.2");
}

TEST_F(UpgradeDatabaseTest, NoQuestionWhereNothingCanBeUpgraded) {
    buildOld("2.0.0");
    TraceRecorder trace;
    // At or above the schema version, or a version whose chain never reaches it.
    for (const char* version : {"2.0.2", "2.0.3", "3.0.0", "1.0.0", "2.0", "", "abc"})
        EXPECT_EQ(upgradeDatabase(version, db.path), version) << version;
    EXPECT_TRUE(boxes.messages.isEmpty());
    EXPECT_TRUE(trace.texts.isEmpty());
}

TEST_F(UpgradeDatabaseTest, ACallFromInsideTheQuestionAsksNothing) {
    buildOld("2.0.0");
    QStringList nested;
    // The nested call returns its version unasked. After the outer call ends, the next call asks
    // again, so the guard holds only while a call is running.
    boxes.onQuestion = [&] { nested << upgradeDatabase("2.0.0", db.path); };
    boxes.messageAnswers = {BoxResult::No};
    EXPECT_EQ(upgradeDatabase("2.0.0", db.path), "2.0.0");
    EXPECT_EQ(nested, QStringList({"2.0.0"}));
    EXPECT_EQ(boxes.texts(), QStringList({question, notNow}));

    // Once the first call is over, the next one asks again.
    boxes.onQuestion = nullptr;
    boxes.clear();
    boxes.messageAnswers = {BoxResult::No};
    upgradeDatabase("2.0.0", db.path);
    EXPECT_EQ(boxes.messages.size(), 2);
}

TEST_F(UpgradeDatabaseTest, SchemaStepsFailWithoutTheSharedConnection) {
    buildOld("2.0.0");
    // With the shared connection closed, both steps return false, and a Yes then leaves 2.0.0 with
    // only the question box shown.
    gcnDatabase.close();
    EXPECT_FALSE(upgradeDatabaseTo201(db.path));
    EXPECT_FALSE(upgradeDatabaseTo202());
    boxes.messageAnswers = {BoxResult::Yes};
    EXPECT_EQ(upgradeDatabase("2.0.0", db.path), "2.0.0");
    EXPECT_EQ(boxes.messages.size(), 1);
}

} // namespace
