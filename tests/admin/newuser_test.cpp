/*
 * Tests user creation and the name checks against a connected database. Each test starts from the
 * Workstation setup, adds users with addUser, then calls createUser or the name helpers. Results
 * are read back with plain SQL. The named helper builds a NewUser with a chosen level, and rows
 * and firstNameOf pull single values out of query results. The rights table runs all its cases on
 * one database, so earlier cases change what later ones find.
 */
#include "support/workstation.h"

#include "admin/newuser.h"
#include "admin/usernames.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "db/runners.h"

namespace {

class NewUserTest : public Workstation {
protected:
    void SetUp() override {
        Workstation::SetUp();
        // Connects after the base setup, since every helper below queries gcnDatabase directly.
        connect();
    }
    static NewUser named(const QString& first, const QString& last, qint32 admin = 0) {
        NewUser user;
        user.strFirstName = first;
        user.strLastName = last;
        user.lngAdmin = admin;
        // Each user built here joins "All". The membership test appends an unknown group to this
        // list to make createUser fail.
        user.groups = {"All"};
        return user;
    }
    // The stored first names, by id.
    static QString firstNameOf(qint32 id) {
        // Looks the row up by E3 and returns its E7 as text. The first test expects this to be the
        // first name given to createUser for the new id.
        return gcnDatabase.query(QString("SELECT E7 FROM E WHERE E3 = %1").arg(id))->value(0, 0).toString();
    }
    // A first cell that reads as no integer gives -1, which can never equal a real count such as 0
    // or 1.
    static qint32 rows(const QString& sql) { return gcnDatabase.query(sql)->value(0, 0).toInt32().value_or(-1); }
};

// "Mary" plus "Ann Lee" and "Mary Ann" plus "Lee" join to the same full name. The result must
// still carry the id of the row just written, not the older user's id.
TEST_F(NewUserTest, TheNewRowsIdIsUsedEvenWhereFullNamesCoincide) {
    const qint32 maryAnnLee = addUser("Mary", "Ann Lee");
    const AddUserResult added = createUser(named("Mary Ann", "Lee"), AddUserRights::StandardOnly);
    ASSERT_EQ(added.outcome, AddUserOutcome::Added);
    EXPECT_NE(added.lngUserID, maryAnnLee);
    EXPECT_EQ(firstNameOf(added.lngUserID), "Mary Ann");
    // Exactly one M row for each M1 value: the new id has its own row, and the older user's row is
    // left alone.
    EXPECT_EQ(rows(QString("SELECT COUNT(*) FROM M WHERE M1 = %1").arg(added.lngUserID)), 1);
    EXPECT_EQ(rows(QString("SELECT COUNT(*) FROM M WHERE M1 = %1").arg(maryAnnLee)), 1);
}

TEST_F(NewUserTest, AFailedMembershipLeavesNothingOfTheNewUserAndTouchesNoOther) {
    const qint32 maryAnnLee = addUser("Mary", "Ann Lee");
    NewUser user = named("Mary Ann", "Lee");
    // An unknown group makes createUser report GroupsFailed. The counts below then expect only the
    // older user's rows in E and M, with her first name unchanged.
    user.groups.append("No Such Group");
    EXPECT_EQ(createUser(user, AddUserRights::StandardOnly).outcome, AddUserOutcome::GroupsFailed);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM E"), 1);
    EXPECT_EQ(firstNameOf(maryAnnLee), "Mary");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM M"), 1);
}

TEST_F(NewUserTest, RightsDecideTheLevelAndTheFirstUserNeedsAnEmptyDatabase) {
    struct Case {
        AddUserRights rights;
        qint32 sessionAdmin; // the logged-in user's level; -1: nobody logged in
        qint32 level;
        AddUserOutcome outcome;
    };
    // Cases run in order on one database. The first FirstUser case adds a row, so the second one
    // finds a user and gets NotFirstUser. A sessionAdmin of -1 leaves id 0 and level 0 in the
    // preferences.
    const Case cases[] = {
        {AddUserRights::FirstUser, -1, 2, AddUserOutcome::Added},
        {AddUserRights::FirstUser, -1, 2, AddUserOutcome::NotFirstUser}, // the database has a user by now
        {AddUserRights::StandardOnly, 2, 1, AddUserOutcome::NotAllowed},
        {AddUserRights::StandardOnly, 2, 0, AddUserOutcome::Added},
        {AddUserRights::Session, 1, 1, AddUserOutcome::NotAllowed},
        {AddUserRights::Session, -1, 2, AddUserOutcome::NotAllowed},
        {AddUserRights::Session, 2, 2, AddUserOutcome::Added},
        {AddUserRights::Session, 2, 3, AddUserOutcome::NotAllowed},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // The session is reset to nobody before each case, so a previous case's logged-in user
        // never carries over.
        gobjMyPreferences.lngUserID = 0;
        gobjMyPreferences.intAdmin = 0;
        if (c.sessionAdmin >= 0) {
            // The session user's own row is added before the count is taken, so only createUser's
            // row can change the count.
            gobjMyPreferences.lngUserID = addUser(QString("Session%1").arg(n), "User", QString(), c.sessionAdmin);
            gobjMyPreferences.intAdmin = c.sessionAdmin;
        }
        const qint32 before = rows("SELECT COUNT(*) FROM E");
        // n++ gives each new user a distinct first name, so no case is refused as a duplicate of
        // an earlier one.
        const AddUserResult result = createUser(named(QString("New%1").arg(n++), "User", c.level), c.rights);
        EXPECT_EQ(result.outcome, c.outcome);
        // Any outcome other than Added must leave the count as it was. Added adds exactly one row.
        EXPECT_EQ(rows("SELECT COUNT(*) FROM E"), before + (c.outcome == AddUserOutcome::Added ? 1 : 0));
    }
}

// refuseUserNames checks the parts and the reserved name, and shows one box when it refuses. The
// duplicate check comes from isUserNameFree on the display name, whose order follows
// mbNameLastFirst, as "Lee, Ann" shows.
TEST_F(NewUserTest, NameRules) {
    addUser("Ann", "Lee");
    const EmptyNameTexts texts{"first?", "last?"};
    const QString listed = "The following character(s) are not valid:  ! @ # $ % ^ & * ? | : ; , \"";
    struct Case {
        QString first, last;
        bool lastFirst;
        NameField field;
        QString box;
    };
    const Case cases[] = {
        {"", "Lee", false, NameField::FirstName, "first?"},
        {"Ann", "", false, NameField::LastName, "last?"},
        {"A;nn", "Lee", false, NameField::FirstName, "The first name contains an invalid character.  " + listed},
        {"Ann", "Le\"e", false, NameField::LastName, "The last name contains an invalid character.  " + listed},
        {"<NO", "USER>", false, NameField::None, "The name: '<NO USER>' is not valid.  Please try a different name."},
        {"Ann", "Lee", true, NameField::None, "The user: 'Lee, Ann' already exists."},
        {"Ann", "Leigh", false, NameField::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.first + "|" + c.last).toStdString());
        boxes.clear();
        gobjMyPreferences.mbNameLastFirst = c.lastFirst;
        const NameField field = refuseUserNames(c.first, c.last, texts);
        EXPECT_EQ(field, c.field);
        // isUserNameFree is asked only when the parts pass, so each case shows at most one box. An
        // empty expected box means the name is accepted.
        const bool free = field == NameField::None && isUserNameFree(userDisplayName(c.first, c.last));
        EXPECT_EQ(free, c.box.isEmpty());
        EXPECT_EQ(boxes.texts(), c.box.isEmpty() ? QStringList() : QStringList{c.box});
    }
    // Initials take the first letter of each part: "j", "q" and "public" give JQP once
    // upper-cased.
    EXPECT_EQ(userInitials("j", "q", "public").toUpper(), "JQP");
}

} // namespace
