#include "shareddatabase.h"

#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/modBrevantixGets.h"
#include "db/runners.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "platform/passwordverifier.h"
#include "session/classDBAdmin.h"
#include "session/runstate.h"

namespace {

// Ann Lee, Bob O'Neil, a user whose "First Last" name holds a comma, two users of one name, and a user who
// is in no group.
class UserLookups : public SharedDatabaseTest {
protected:
    void SetUp() override {
        SharedDatabaseTest::SetUp();
        ann = addUser("Ann", "Lee");
        bob = addUser("Bob", "O'Neil");
        cy = addUser("Cy", "Smith, Jr");
        dee1 = addUser("Dee", "Ray");
        dee2 = addUser("Dee", "Ray");
        loner = addUser("Lo", "Ner", false);
        setUserColumn(ann, "E11", "At lunch");
        setUserColumn(ann, "E13", "OUT");
        setUserColumn(ann, "E25", "ann@example.org");
        setUserColumn(ann, "E1", "2");
        setUserColumn(ann, "E4", "1");
        requery();
    }

    void setPassword(qint32 id, const QString& password) {
        const QString stored =
            encodeForDB(Variant(passwordverifier::make(password)), fieldE15.lngID, std::nullopt, std::nullopt, id)
                .toString();
        ASSERT_TRUE(executeSQL(QString("UPDATE E SET E15 = \"%1\" WHERE E3 = %2").arg(stored, QString::number(id))));
    }

    qint32 ann = 0, bob = 0, cy = 0, dee1 = 0, dee2 = 0, loner = 0;
};

TEST_F(UserLookups, GetUserIDOfNamesInEitherOrderAndOfSpecialNames) {
    const struct {
        QString name;
        qint32 expected;
    } cases[] = {
        {"<SYSTEM>", 0},       {"<NO USER>", -1},
        {"<UNKOWN>", -2},      {"<system>", -3}, // specials match exactly
        {" <SYSTEM>", -3},                       // and before any trimming
        {"<UNKNOWN>", -3},                       // only the stored spelling is special
        {"Ann Lee", ann},      {"Lee, Ann", ann},
        {"  Ann Lee  ", ann}, // trimmed by the coder
        {"ann lee", ann},     // filters ignore letter case
        {"Lee,Ann", -3},      // a comma sends it to the "Last, First" column unchanged
        {"Bob O'Neil", bob},   {"O'Neil, Bob", bob},
        {"Cy Smith, Jr", -3},                     // holds a comma, so it is matched against "Last, First"
        {"Smith, Jr, Cy", cy}, {"Dee Ray", dee1}, // the first row of the name
        {"Lo Ner", -3},                           // in no group, so not among the members of "All"
        {"Nobody", -3},        {"", -3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getUserID(c.name), c.expected) << c.name.toStdString();
}

TEST_F(UserLookups, GetUserNameFollowsTheNameOrder) {
    const struct {
        qint32 id;
        QString expected;
    } specials[] = {{0, "<SYSTEM>"},  {-1, "<NO USER>"},  {-2, "<UNKOWN>"},
                    {-3, "<UNKOWN>"}, {-100, "<UNKOWN>"}, {9999, "<UNKOWN>"}};
    for (const auto& c : specials)
        EXPECT_EQ(getUserName(c.id), c.expected) << c.id;

    EXPECT_EQ(getUserName(ann), "Lee, Ann"); // an empty order reads as "Last, First"
    gstrNameSortField = fieldE9.strName;
    EXPECT_EQ(getUserName(bob), "O'Neil, Bob");
    EXPECT_EQ(normalizeUserName("Bob O'Neil"), "O'Neil, Bob");
    gstrNameSortField = fieldE6.strName;
    EXPECT_EQ(getUserName(bob), "Bob O'Neil");
    EXPECT_EQ(normalizeUserName("O'Neil, Bob"), "Bob O'Neil");
    gstrNameSortField = "e6"; // exact comparison
    EXPECT_EQ(getUserName(bob), "O'Neil, Bob");

    EXPECT_EQ(normalizeUserName("<NO USER>"), "<NO USER>");
    EXPECT_EQ(normalizeUserName("Nobody"), "<UNKOWN>");
}

TEST_F(UserLookups, GetUserNameFromDBFindsUsersTheRecordsetDoesNotHold) {
    const qint32 late = addUser("Late", "Comer");
    EXPECT_EQ(getUserName(late), "<UNKOWN>");
    takeStatements();
    EXPECT_EQ(getUserNameFromDB(late), "Comer, Late");
    EXPECT_EQ(takeStatements(), QStringList("SELECT * FROM E WHERE E3 = " + QString::number(late)));
    EXPECT_EQ(getUserNameFromDB(loner), "Ner, Lo"); // whatever the user's groups
    EXPECT_EQ(getUserNameFromDB(-1), "<NO USER>");
    EXPECT_EQ(getUserNameFromDB(-5), "<UNKOWN>");
    EXPECT_EQ(getUserNameFromDB(9999), "<UNKOWN>");
    gcnDatabase.close();
    EXPECT_EQ(getUserNameFromDB(late), "<UNKOWN>");
    EXPECT_EQ(getUserNameFromDB(ann), "Lee, Ann"); // answered from the recordset
}

TEST_F(UserLookups, ColumnsByNameAndByID) {
    EXPECT_EQ(getUserMemo("Ann Lee"), "At lunch");
    EXPECT_EQ(getUserStatus("Lee, Ann"), "OUT");
    EXPECT_EQ(getUserStatusByID(ann), "OUT");
    EXPECT_EQ(getUserEmail("Ann Lee"), "ann@example.org");
    EXPECT_EQ(getUserEmailByID(ann), "ann@example.org");
    EXPECT_EQ(getUserAdminLevel("Ann Lee"), 2);
    EXPECT_EQ(getUserPasswordEnabled("Ann Lee"), 1);

    // A user with nothing set, special names and unknown names give the failure values.
    EXPECT_EQ(getUserMemo("Bob O'Neil"), "");
    for (const QString name : {"<SYSTEM>", "<UNKOWN>", "Nobody"}) {
        EXPECT_EQ(getUserMemo(name), "") << name.toStdString();
        EXPECT_EQ(getUserStatus(name), "") << name.toStdString();
        EXPECT_EQ(getUserEmail(name), "") << name.toStdString();
        EXPECT_EQ(getUserAdminLevel(name), 0) << name.toStdString();
        EXPECT_EQ(getUserPasswordEnabled(name), 0) << name.toStdString();
    }
    EXPECT_EQ(getUserStatusByID(-1), "");
    EXPECT_EQ(getUserEmailByID(9999), "");

    gobjDBAdmin.intNoUserPermissions = 1;
    EXPECT_EQ(getUserAdminLevel("<NO USER>"), 1);
}

TEST_F(UserLookups, LookUpsLeaveTheSharedRecordsetAsItWas) {
    grsUsersByGroup.setFilter("E3 = " + QString::number(bob));
    EXPECT_EQ(getUserID("Ann Lee"), ann);
    EXPECT_EQ(grsUsersByGroup.filter(), "E3 = " + QString::number(bob));
    EXPECT_EQ(grsUsersByGroup.recordCount(), 1);
}

TEST_F(UserLookups, GetUserCountCountsTheMembersOfAll) {
    EXPECT_EQ(getUserCount(), 5);
    resetGlobalRecordsets();
    EXPECT_EQ(getUserCount(), 0);
    grsUsersByGroup.close();
    EXPECT_EQ(getUserCount(), -1);
}

TEST_F(UserLookups, PasswordsAreCheckedAgainstTheStoredVerifier) {
    setPassword(ann, "s3cret");
    requery();
    EXPECT_TRUE(passwordverifier::isVerifier(getUserPasswordVerifier(ann)));
    EXPECT_TRUE(checkUserPassword(ann, "s3cret"));
    EXPECT_FALSE(checkUserPassword(ann, "S3cret"));
    EXPECT_FALSE(checkUserPassword(ann, ""));

    // No password: only the empty text matches, also for ids nobody has.
    EXPECT_EQ(getUserPasswordVerifier(bob), "");
    EXPECT_TRUE(checkUserPassword(bob, ""));
    EXPECT_FALSE(checkUserPassword(bob, "x"));
    EXPECT_EQ(getUserPasswordVerifier(-1), "");

    // <SYSTEM> has the database password, without reading a recordset.
    gobjDBAdmin.strDBPassword = passwordverifier::make("db pass");
    grsUsersByGroup.close();
    EXPECT_TRUE(checkUserPassword(0, "db pass"));
    EXPECT_FALSE(checkUserPassword(0, "s3cret"));
    EXPECT_EQ(getUserPasswordVerifier(ann), "");
}

TEST_F(UserLookups, AStoredTextThatIsNoVerifierMatchesNothing) {
    ASSERT_TRUE(
        executeSQL(QString("UPDATE E SET E15 = \"%1\" WHERE E3 = %2")
                       .arg(encodeForDB(Variant("plain"), fieldE15.lngID, std::nullopt, std::nullopt, ann).toString())
                       .arg(ann)));
    requery();
    EXPECT_FALSE(checkUserPassword(ann, "plain"));
    EXPECT_FALSE(checkUserPassword(ann, ""));
}

// Offline the shared recordsets are open and empty; closed, every clone fails. Either way nothing escapes.
TEST_F(UserLookups, OfflineAndClosedRecordsetsGiveTheFailureValues) {
    gobjDBAdmin.intNoUserPermissions = 2;
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "offline");
        resetGlobalRecordsets();
        if (closed)
            grsUsersByGroup.close();
        EXPECT_EQ(getUserID("Ann Lee"), -3);
        EXPECT_EQ(getUserID("<NO USER>"), -1);
        EXPECT_EQ(getUserName(ann), "<UNKOWN>");
        EXPECT_EQ(getUserName(0), "<SYSTEM>");
        EXPECT_EQ(getUserMemo("Ann Lee"), "");
        EXPECT_EQ(getUserStatusByID(ann), "");
        EXPECT_EQ(getUserEmail("Ann Lee"), "");
        EXPECT_EQ(getUserPasswordEnabled("Ann Lee"), 0);
        EXPECT_EQ(getUserAdminLevel("Ann Lee"), 0);
        EXPECT_EQ(getUserAdminLevel("<NO USER>"), closed ? 0 : 2);
        EXPECT_EQ(getUserPasswordVerifier(ann), "");
        EXPECT_EQ(normalizeUserName("Ann Lee"), "<UNKOWN>");
    }
}

} // namespace
