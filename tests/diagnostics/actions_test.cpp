/*
 * Drives the standard test actions by index against a connected database and checks what each does
 * to its table. Posting actions add a row, delete and open actions act on a randomly picked row or
 * skip, and group actions leave group "All" alone. Picks come from the shared rows as they stood
 * at the last requery, so runAndRequery requeries after every action for the next pick to see its
 * result. Opening a received message goes through RecordedOpeners, installed for each test, which
 * logs the kind and number and opens a window that the action must close again.
 */
#include "support/connecteddatabase.h"

#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "diagnostics/testactions.h"
#include "mainwindow/neighbours.h"
#include "platform/datetext.h"
#include "platform/forms.h"
#include "platform/random.h"
#include "posting/postboard.h"
#include "posting/postnotes.h"
#include "session/classMyPreferences.h"

#include <gtest/gtest.h>

namespace {

// A window that a received-message opener shows, registered as every window is.
class OpenedWindow : public QObject, public Form {
public:
    // Registers itself with the forms list on construction, and leaves it on destruction or when
    // closed.
    OpenedWindow() { forms::add(this, this); }
    ~OpenedWindow() override { forms::remove(this); }
    void formClose() override {
        closed = true;
        forms::remove(this);
    }
    // Set by formClose, so a test can tell that an action closed the window it opened.
    bool closed = false;
};

class RecordedOpeners : public ReceivedMessages {
public:
    // Each open as "kind id", in call order.
    QStringList opened;
    // One window per open, owned here so that it outlives the action that opened it.
    std::vector<std::unique_ptr<OpenedWindow>> windows;
    void openNote(qint32 id) override { open("note", id); }
    void openPM(qint32 id) override { open("pm", id); }
    void openVR(qint32 id) override { open("vr", id); }

private:
    void open(const char* kind, qint32 id) {
        opened << QString("%1 %2").arg(kind).arg(id);
        windows.push_back(std::make_unique<OpenedWindow>());
    }
};

class StandardActions : public ConnectedDatabase {
protected:
    void SetUp() override {
        ConnectedDatabase::SetUp();
        // The test module is a full administrator's.
        ann = addUser("Ann", "Lee", 2);
        bob = addUser("Bob", "Day");
        logIn(ann, "Ann Lee", 2);
        // A fixed seed makes the random picks repeat from run to run.
        random_source::seed(11);
        // Boxes raised while setting up are dropped, so each test sees only its own.
        boxes.clear();
    }
    // Counts rows straight from the database, not from the shared rows that need a requery.
    qint32 rows(const char* table) const { return cell(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
    ActionOutcome runAndRequery(int index) {
        const ActionOutcome outcome = actions.run(index);
        requery();
        return outcome;
    }

    StandardTestActions actions;
    RecordedOpeners openers;
    // Installs openers for the fixture's lifetime; declared after openers, it is destroyed before
    // them.
    ScopedOverride<ReceivedMessages> openersInstalled{setReceivedMessages, &openers};
    qint32 ann = 0, bob = 0;
};

TEST_F(StandardActions, EachPostingActionStoresOneRowOfItsTable) {
    // Each action index is paired with the table it posts to; 16 and 18 both add a group.
    const std::pair<int, const char*> cases[] = {{3, "N"},  {4, "V"},  {5, "P"},  {12, "B"},
                                                 {16, "G"}, {18, "G"}, {20, "H"}, {23, "W"}};
    for (auto [index, table] : cases) {
        const qint32 before = rows(table);
        EXPECT_EQ(runAndRequery(index), ActionOutcome::Done) << testActionCaption(index).toStdString();
        EXPECT_EQ(rows(table), before + 1) << testActionCaption(index).toStdString();
    }
    EXPECT_EQ(cell("SELECT COUNT(*) FROM G WHERE G3 = 0"), "2"); // "All" and the global group
    // No posting action may raise a box.
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

TEST_F(StandardActions, PickersReadTheSharedRowsAsLastRequeriedAndGiveMinusOneForNone) {
    // With no rows to pick from, each picker gives -1.
    EXPECT_EQ(getRandomHSID(), -1);
    EXPECT_EQ(getRandomNoteID(), -1);
    ASSERT_TRUE(addHoliday("12/25/2024", "12/25/2024", "Christmas"));
    EXPECT_EQ(getRandomHSID(), -1); // not requeried yet
    requery();
    const qint32 only = cell("SELECT H2 FROM H").toInt();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(getRandomHSID(), only);
    QSet<qint32> users;
    // Forty seeded picks are expected to reach both users.
    for (int i = 0; i < 40; ++i)
        users << getRandomUserID();
    EXPECT_EQ(users, QSet<qint32>({ann, bob}));
    // Group 1 is the only group present here.
    EXPECT_EQ(getRandomGroupID(), 1);
}

TEST_F(StandardActions, DeletesAndOpensActOnThePickedRowOrSkip) {
    // With only the fixture's rows present, these actions find nothing to act on and skip.
    for (int index : {6, 7, 8, 9, 10, 11, 13, 21, 24}) {
        if (index == 13)
            continue; // the welcome post is there
        EXPECT_EQ(runAndRequery(index), ActionOutcome::Skipped) << testActionCaption(index).toStdString();
    }
    ASSERT_TRUE(sendNote(QString::number(ann), "Lunch", "At noon").stored());
    requery();
    const qint32 note = cell("SELECT N3 FROM N").toInt();
    EXPECT_EQ(runAndRequery(6), ActionOutcome::Done);
    // Action 6 opened the one note through the openers, by its N3 number.
    EXPECT_EQ(openers.opened, QStringList{QString("note %1").arg(note)});
    ASSERT_EQ(openers.windows.size(), 1u);
    EXPECT_TRUE(openers.windows[0]->closed); // the window it opened is closed again
    // Action 10 deletes the picked note, which is the only one.
    EXPECT_EQ(runAndRequery(10), ActionOutcome::Done);
    EXPECT_EQ(rows("N"), 0);
    // Action 13 deletes the welcome post, leaving table B empty.
    EXPECT_EQ(runAndRequery(13), ActionOutcome::Done);
    EXPECT_EQ(rows("B"), 0);
    // 22 and 25 skip here even without a requery.
    for (int index : {22, 25})
        EXPECT_EQ(actions.run(index), ActionOutcome::Skipped);
}

TEST_F(StandardActions, GroupActionsNeverTouchGroupAllAndDeleteOnlyTheirKind) {
    // With group "All" alone, none of these actions has a group to act on.
    for (int index : {14, 15, 17, 19})
        EXPECT_EQ(runAndRequery(index), ActionOutcome::Skipped) << testActionCaption(index).toStdString();
    const qint32 memberships = rows("M");
    ASSERT_TRUE(addGroup("Sales", 0));
    // "Sales" is given 0 as its second argument and "Mine" is given Bob's id.
    ASSERT_TRUE(addGroup("Mine", bob));
    requery();
    // Picks are random, so 17 is run until a group goes, at most 30 times; the group that goes is
    // "Mine".
    for (int i = 0; i < 30 && rows("G") == 3; ++i)
        runAndRequery(17);
    EXPECT_EQ(cell("SELECT COUNT(*) FROM G WHERE G2 = 'Mine'"), "0");
    EXPECT_EQ(cell("SELECT COUNT(*) FROM G WHERE G2 = 'Sales'"), "1");
    // Thirty runs of 14 must leave the memberships of group 1 as they were.
    for (int i = 0; i < 30; ++i)
        runAndRequery(14);
    EXPECT_EQ(cell("SELECT COUNT(*) FROM M WHERE M2 = 1"), QString::number(memberships));
    // Action 19 then removes "Sales", leaving "All" and bringing the membership count back to
    // where it began.
    for (int i = 0; i < 30 && rows("G") == 2; ++i)
        runAndRequery(19);
    EXPECT_EQ(rows("G"), 1);
    EXPECT_EQ(cell("SELECT G2 FROM G"), "All");
    EXPECT_EQ(rows("M"), memberships);
}

TEST_F(StandardActions, DateWindowsLieInThePastAroundTodayOrInTheFuture) {
    QSet<int> kinds;
    for (int i = 0; i < 60; ++i) {
        // Sixty draws must cover all three kinds: wholly past, spanning today, and wholly future.
        const DateWindow window = randomDateWindow();
        const QDate start = datetext::parse(window.strStart)->date();
        const QDate end = datetext::parse(window.strEnd)->date();
        // Each window spans at least two days.
        EXPECT_GE(start.daysTo(end), 2);
        const QDate day = clock.now().date();
        kinds << (end < day ? 1 : start > day ? 3 : 2);
        // The start is at most 100 days ahead of today, and the end at most 100 days behind it.
        EXPECT_GE(start.daysTo(day), -100);
        EXPECT_LE(end.daysTo(day), 100);
    }
    EXPECT_EQ(kinds, QSet<int>({1, 2, 3}));
}

} // namespace
