/*
 * Tests clearPassword against a built database that holds two settings rows and two users whose
 * passwords are stored as verifiers. A positive ID blanks that user's E15 with one traced UPDATE.
 * Zero blanks A63 only in the settings row whose A7 matches gobjDBAdmin.strDatabaseID, and the
 * password held in memory stays. A failed statement returns false after the runner has shown its
 * box. Because every test changes shared globals, SetUp saves gobjDBAdmin and installs the box
 * recorder before opening gcnDatabase, and TearDown undoes all three.
 */
#include "db/globalrecordsets.h"
#include "db/passwordandconnection.h"
#include "db/sqlvalues.h"
#include "dictionary/fields.h"
#include "platform/boxes.h"
#include "platform/passwordverifier.h"
#include "session/classDBAdmin.h"
#include "support/builtdatabase.h"
#include "support/tracerecorder.h"

#include <gtest/gtest.h>

namespace {

class ClearPasswordTest : public testing::Test {
protected:
    void SetUp() override {
        saved = gobjDBAdmin;
        setBoxService(&boxes);
        SettingsRow row;
        row.dbPassword = passwordverifier::make("db secret");
        // The second row copies the first row's verifier under another ID, so the ID-zero test can
        // show that only the open database's row is cleared.
        SettingsRow other = row;
        other.databaseID = "OTHER";
        ASSERT_TRUE(db.build(&row));
        // The users are inserted in this order, and the first test expects clearing ID 2 to reach
        // bob.
        ASSERT_TRUE(db.execute({settingsRowInsert(other), user("ann"), user("bob")}));
        gobjDBAdmin.strDatabaseID = row.databaseID;
        gobjDBAdmin.strDBPassword = "in memory";
        gcnDatabase.open(db.path);
    }
    void TearDown() override {
        gcnDatabase.close();
        setBoxService(nullptr);
        gobjDBAdmin = saved;
    }

    static QString user(const QString& login) {
        return "INSERT INTO E (E2, E15) VALUES (\"" + login + "\", \"" + passwordverifier::make(login + " pw") + "\")";
    }
    QString emptyPasswords(const QString& table, const QString& column) const {
        return db.cell("SELECT COUNT(*) FROM " + table + " WHERE " + column + " = ''");
    }

    classDBAdmin saved;
    BoxRecorder boxes;
    BuiltDatabase db;
};

TEST_F(ClearPasswordTest, AUserIdClearsOnlyThatUsersPassword) {
    TraceRecorder trace;
    EXPECT_TRUE(clearPassword(2));
    ASSERT_EQ(trace.texts.size(), 1);
    EXPECT_TRUE(trace.texts[0].startsWith("UPDATE E SET E15 = ")) << trace.texts[0].toStdString();
    EXPECT_TRUE(trace.texts[0].endsWith(" WHERE E3 = 2"));
    EXPECT_EQ(db.cell("SELECT E2 FROM E WHERE E15 = ''"), "bob");
    EXPECT_EQ(emptyPasswords("E", "E15"), "1");
    EXPECT_EQ(emptyPasswords("A", "A63"), "0");
}

TEST_F(ClearPasswordTest, IdZeroClearsTheOpenDatabasesPasswordOnly) {
    EXPECT_TRUE(clearPassword(0));
    EXPECT_EQ(db.cell("SELECT A7 FROM A WHERE A63 = ''"), gobjDBAdmin.strDatabaseID);
    EXPECT_EQ(emptyPasswords("A", "A63"), "1");
    EXPECT_EQ(emptyPasswords("E", "E15"), "0");
    EXPECT_EQ(gobjDBAdmin.strDBPassword, "in memory");
}

TEST_F(ClearPasswordTest, AFailedStatementGivesFalseAfterTheRunnersBox) {
    EXPECT_TRUE(clearPassword(99)); // ran, matched nobody
    EXPECT_TRUE(boxes.messages.isEmpty());
    gcnDatabase.close();
    // With the connection closed the UPDATE fails and exactly one box is shown, yet
    // checkDBConnection is still expected to report true.
    EXPECT_FALSE(clearPassword(1));
    EXPECT_EQ(boxes.messages.size(), 1);
    EXPECT_TRUE(checkDBConnection());
}

} // namespace
