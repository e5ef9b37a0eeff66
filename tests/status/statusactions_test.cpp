/*
 * Calls the status actions directly and checks, through the recorded statements, the stored row
 * and the message boxes, which columns each action writes. It also covers how typed quotes are
 * written, what a value too long for its column, a name matching nobody or a closed connection
 * does, and who may change whom. StatusActions starts with Ann as a full administrator.
 * StatusRights adds two users with the same name, so that only ids tell them apart. setAnn resets
 * Ann's row and drains the statement log, so takeStatements after an action returns that action's
 * statements alone.
 */
#include "db/globalrecordsets.h"
#include "session/classMyPreferences.h"
#include "session/runstate.h"
#include "status/statusactions.h"
#include "support/connecteddatabase.h"

#include <functional>

namespace {

// The second box of every failed action.
const QString kFailure = "The status could not be updated.  Please try again.  If the problem persists, please "
                         "contact your Network Administrator.";

// Ann Lee, "OUT" until 10:00 AM and at lunch, signed in as a full administrator.
class StatusActions : public ConnectedDatabase {
protected:
    void SetUp() override {
        ConnectedDatabase::SetUp();
        ann = addUser("Ann", "Lee");
        setAnn("OUT", "10:00 AM", "At lunch");
        // Ann signs in under her last-first name, the form the actions are given, at level 2.
        logIn(ann, "Lee, Ann", 2);
    }

    void setAnn(const QString& status, const QString& backAt, const QString& memo) {
        execute({QString("UPDATE E SET E13 = '%1', E2 = '%2', E11 = '%3' WHERE E3 = %4")
                     .arg(status, backAt, memo)
                     .arg(ann)});
        requery();
        // Drops the setup statement, so a later takeStatements holds only the action's.
        takeStatements();
    }
    QStringList annRow() { return {userColumn(ann, "E13"), userColumn(ann, "E2"), userColumn(ann, "E11")}; }

    qint32 ann = 0;
};

TEST_F(StatusActions, EachActionWritesItsColumnsInOneStatement) {
    const QString who = "Lee, Ann";
    // Out, and a vacation without a day, leave E2 alone, while a day of blanks writes an empty
    // day. BackAt keeps a status of exactly VACA and writes only E2; any other status, "vaca"
    // included, becomes OUT.
    const struct {
        const char* name;
        QString loadedStatus;
        std::function<bool()> action;
        QString statement; // %1: the id
        QStringList row;   // E13, E2, E11 afterwards
    } cases[] = {
        {"In",
         "OUT",
         [&] { return actionIn(who); },
         R"(UPDATE E SET E13 = "IN", E2 = "" WHERE E3 = %1)",
         {"IN", "", "At lunch"}},
        {"Out keeps the back-at time",
         "IN",
         [&] { return actionOut(who); },
         R"(UPDATE E SET E13 = "OUT" WHERE E3 = %1)",
         {"OUT", "10:00 AM", "At lunch"}},
        {"DND",
         "OUT",
         [&] { return actionDND(who); },
         R"(UPDATE E SET E13 = "DND", E2 = "" WHERE E3 = %1)",
         {"DND", "", "At lunch"}},
        {"Vacation with a day",
         "OUT",
         [&] { return actionVACA(who, "03/11/2024"); },
         R"(UPDATE E SET E13 = "VACA", E2 = "03/11/2024" WHERE E3 = %1)",
         {"VACA", "03/11/2024", "At lunch"}},
        {"Vacation without a day keeps the old one",
         "OUT",
         [&] { return actionVACA(who, ""); },
         R"(UPDATE E SET E13 = "VACA" WHERE E3 = %1)",
         {"VACA", "10:00 AM", "At lunch"}},
        {"Vacation with blanks sets an empty day",
         "OUT",
         [&] { return actionVACA(who, "  "); },
         R"(UPDATE E SET E13 = "VACA", E2 = "" WHERE E3 = %1)",
         {"VACA", "", "At lunch"}},
        {"Back at, not on vacation",
         "IN",
         [&] { return actionBackAt(who, "11:30 AM"); },
         R"(UPDATE E SET E13 = "OUT", E2 = "11:30 AM" WHERE E3 = %1)",
         {"OUT", "11:30 AM", "At lunch"}},
        {"Back at, an empty status",
         "",
         [&] { return actionBackAt(who, "11:30 AM"); },
         R"(UPDATE E SET E13 = "OUT", E2 = "11:30 AM" WHERE E3 = %1)",
         {"OUT", "11:30 AM", "At lunch"}},
        {"Back at, on vacation",
         "VACA",
         [&] { return actionBackAt(who, "03/12/2024"); },
         R"(UPDATE E SET E2 = "03/12/2024" WHERE E3 = %1)",
         {"VACA", "03/12/2024", "At lunch"}},
        {"Back at, the status compared exactly",
         "vaca",
         [&] { return actionBackAt(who, "11:30 AM"); },
         R"(UPDATE E SET E13 = "OUT", E2 = "11:30 AM" WHERE E3 = %1)",
         {"OUT", "11:30 AM", "At lunch"}},
        {"Clear memo",
         "OUT",
         [&] { return actionClearMemo(who); },
         R"(UPDATE E SET E11 = "" WHERE E3 = %1)",
         {"OUT", "10:00 AM", ""}},
        {"Update memo, trimmed",
         "OUT",
         [&] { return actionUpdateMemo(who, "  In a meeting "); },
         R"(UPDATE E SET E11 = "In a meeting" WHERE E3 = %1)",
         {"OUT", "10:00 AM", "In a meeting"}},
    };
    // Each case reloads its own status and resets back-at and memo, so no case sees the previous
    // one's changes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setAnn(c.loadedStatus, "10:00 AM", "At lunch");
        EXPECT_TRUE(c.action());
        // Exactly one statement per action, with Ann's id put in for %1.
        EXPECT_EQ(takeStatements(), QStringList(c.statement.arg(ann)));
        EXPECT_EQ(annRow(), c.row);
    }
    // No case shows any box.
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(StatusActions, QuotesInATypedTextStayInsideTheValue) {
    EXPECT_TRUE(actionUpdateMemo("Lee, Ann", R"( Said "back soon", it's fine )"));
    // With the exchange on, the memo is trimmed, and inside the statement each double quote is
    // written as U+00FF and each apostrophe as U+00FE. The stored value reads back with the
    // original quotes.
    EXPECT_EQ(takeStatements(), QStringList(QString("UPDATE E SET E11 = \"Said \u00FFback soon\u00FF, it\u00FEs fine\" "
                                                    "WHERE E3 = %1")
                                                .arg(ann)));
    EXPECT_EQ(userColumn(ann, "E11"), R"(Said "back soon", it's fine)");

    // Without the exchange a typed quote is doubled: the engine still reads one value, never an assignment.
    gbolSwapQuotes = false;
    const QString hostile = R"(x", E13 = "IN)";
    EXPECT_TRUE(actionUpdateMemo("Lee, Ann", hostile));
    EXPECT_TRUE(actionBackAt("Lee, Ann", R"(9", E11 = "y)"));
    // Both texts are stored whole, and Ann's status keeps the OUT it had from SetUp.
    EXPECT_EQ(cell(QString("SELECT E11 FROM E WHERE E3 = %1").arg(ann)), hostile);
    EXPECT_EQ(cell(QString("SELECT E2 FROM E WHERE E3 = %1").arg(ann)), R"(9", E11 = "y)");
    EXPECT_EQ(cell(QString("SELECT E13 FROM E WHERE E3 = %1").arg(ann)), "OUT");
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(StatusActions, ATextLongerThanItsColumnFailsWithTwoBoxesAndChangesNothing) {
    // 250 characters of memo and 50 of back-at still fit; one more character fails.
    EXPECT_TRUE(actionUpdateMemo("Lee, Ann", QString(250, 'm')));
    EXPECT_TRUE(actionBackAt("Lee, Ann", QString(50, 'b')));
    setAnn("IN", "10:00 AM", "At lunch");

    EXPECT_FALSE(actionUpdateMemo("Lee, Ann", QString(251, 'm')));
    EXPECT_FALSE(actionBackAt("Lee, Ann", QString(51, 'b')));
    EXPECT_FALSE(actionVACA("Lee, Ann", QString(51, 'b')));
    EXPECT_EQ(annRow(), QStringList({"IN", "10:00 AM", "At lunch"}));
    // Three failed actions, two boxes each: the engine's CHECK message, then kFailure with an
    // exclamation icon, an OK button and the application's title.
    ASSERT_EQ(boxes.messages.size(), 6);
    for (int i = 0; i < 6; i += 2) {
        EXPECT_TRUE(boxes.messages[i].text.contains("CHECK constraint failed")) << boxes.messages[i].text.toStdString();
        EXPECT_EQ(boxes.messages[i + 1].text, kFailure);
        EXPECT_EQ(boxes.messages[i + 1].icon, BoxIcon::Exclamation);
        EXPECT_EQ(boxes.messages[i + 1].buttons, BoxButtons::OK);
        EXPECT_EQ(boxes.messages[i + 1].title, appTitle());
    }
}

TEST_F(StatusActions, ANameOfNobodyRunsAStatementThatChangesNoRow) {
    EXPECT_TRUE(actionOut("Nobody, Here"));
    EXPECT_TRUE(actionClearMemo("<SYSTEM>"));
    // An unmatched name gives -3 and "<SYSTEM>" gives 0 here, ids that match no row. As an
    // administrator, Ann passes the rights check, so each statement still runs and returns true.
    EXPECT_EQ(takeStatements(),
              QStringList({R"(UPDATE E SET E13 = "OUT" WHERE E3 = -3)", R"(UPDATE E SET E11 = "" WHERE E3 = 0)"}));
    EXPECT_EQ(annRow(), QStringList({"OUT", "10:00 AM", "At lunch"}));
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(StatusActions, OnAClosedConnectionTheActionReportsAndInOffersNothing) {
    struct Offer : NewMessagesOffer {
        int offers = 0;
        void offerNewMessages() override { ++offers; }
    } offer;
    // Installed only for this test, to count the offers an In makes.
    ScopedOverride<NewMessagesOffer> installed{setNewMessagesOffer, &offer};

    EXPECT_TRUE(actionIn("Lee, Ann"));
    // A successful In makes one offer.
    EXPECT_EQ(offer.offers, 1);

    gcnDatabase.close();
    EXPECT_FALSE(actionIn("Lee, Ann"));
    EXPECT_FALSE(actionClearMemo("Lee, Ann"));
    // The failed actions make no offer.
    EXPECT_EQ(offer.offers, 1);
    ASSERT_EQ(boxes.texts().size(), 4);
    EXPECT_EQ(boxes.texts()[1], kFailure);
    EXPECT_EQ(boxes.texts()[3], kFailure);
}

// Dee Ray twice: only the users' ids tell them apart.
class StatusRights : public StatusActions {
protected:
    void SetUp() override {
        StatusActions::SetUp();
        dee1 = addUser("Dee", "Ray");
        dee2 = addUser("Dee", "Ray");
        // Every user, Ann included, starts IN.
        execute({"UPDATE E SET E13 = 'IN'"});
        requery();
    }
    qint32 dee1 = 0, dee2 = 0;
};

TEST_F(StatusRights, AUserActsOnHimselfOnlyAndByHisOwnId) {
    logIn(dee2, "Ray, Dee", 0);
    // Signed in as the second Dee at level 0, the actions change dee2's row, not the first user
    // with the same name.
    EXPECT_TRUE(actionOut("Ray, Dee"));
    EXPECT_TRUE(actionUpdateMemo("Ray, Dee", "Gone home"));
    EXPECT_EQ(userColumn(dee2, "E13"), "OUT");
    EXPECT_EQ(userColumn(dee2, "E11"), "Gone home");
    EXPECT_EQ(userColumn(dee1, "E13"), "IN");
    EXPECT_EQ(userColumn(dee1, "E11"), "");

    takeStatements();
    takeTraceLines();
    EXPECT_FALSE(actionOut("Lee, Ann"));
    EXPECT_FALSE(actionDND("Nobody, Here"));
    // A refused change runs no statement and shows no box; it only writes a trace line naming the
    // target.
    EXPECT_TRUE(takeStatements().isEmpty());
    EXPECT_EQ(takeTraceLines(), QStringList({
                                    "Status change refused: only an administrator may change another user (Lee, Ann)",
                                    "Status change refused: only an administrator may change another user (Nobody, "
                                    "Here)",
                                }));
    EXPECT_EQ(userColumn(ann, "E13"), "IN");
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(StatusRights, AnAdministratorActsOnAnybody) {
    // Levels 1 and 2 both act on another user, and each round sets Ann back to IN.
    for (const qint32 level : {1, 2}) {
        logIn(dee1, "Ray, Dee", level);
        EXPECT_TRUE(actionDND("Lee, Ann"));
        EXPECT_EQ(userColumn(ann, "E13"), "DND");
        EXPECT_TRUE(actionIn("Lee, Ann"));
    }
    // Not a level that the program gives.
    logIn(dee1, "Ray, Dee", 3);
    // Level 3 is refused, just as a plain user is.
    EXPECT_FALSE(actionDND("Lee, Ann"));
}

TEST_F(StatusRights, TheIdVariantsActOnTheirIdAlone) {
    logIn(ann, "Lee, Ann", 0);
    // Ann signs in at level 0, yet the id variants change dee2's row and leave dee1's untouched.
    EXPECT_TRUE(actionVACAByID(dee2, "03/11/2024"));
    EXPECT_TRUE(actionUpdateMemoByID(dee2, "Skiing"));
    EXPECT_EQ(userColumn(dee2, "E13"), "VACA");
    EXPECT_EQ(userColumn(dee2, "E11"), "Skiing");
    EXPECT_EQ(userColumn(dee1, "E13"), "IN");
    EXPECT_EQ(userColumn(dee1, "E11"), "");
}

} // namespace
