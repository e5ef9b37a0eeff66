/*
 * Drives the bulletin board viewer window through its named child widgets, on the BulletinTest
 * fixture that supplies the users, groups, clock and post helpers. Each test opens a
 * frmBulletinBoard and adds or changes posts and settings. It then calls formRefresh() or fires
 * the tmrBBS timer by invoking its timeout signal, and reads the shown text and the position
 * label. The viewer is held by a QPointer, so TearDown can delete it whether it is still alive or
 * has already deleted itself on close.
 */
#include "bulletinfixture.h"

#include "bulletin/widgets/frmBulletinBoard.h"
#include "db/modBrevantixDBUtilities.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "support/menurecorder.h"
#include "support/textfit.h"
#include "toolkit/widgets/multilinetextbox.h"
#include "toolkit/widgets/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The helpers find widgets by object name, so a renamed child makes child() return null and the
// helper that uses it fail.
class ViewerTest : public BulletinTest {
protected:
    void TearDown() override {
        // data() is null once the window has deleted itself, and deleting null does nothing.
        delete viewer.data();
        BulletinTest::TearDown();
    }
    void open() {
        viewer = new frmBulletinBoard;
        viewer->show();
    }
    template <class T> T* child(const char* name) const { return viewer->findChild<T*>(QString::fromLatin1(name)); }
    QString shownText() const { return child<MultiLineTextBox>("txtMessage")->text(); }
    QString label() const { return child<QLabel>("lblMessage")->text(); }
    // The subject line of the shown post.
    QString subject() const { return shownText().section('\n', 2, 2); }
    QTimer* timer() const { return child<QTimer>("tmrBBS"); }
    // Emitting timeout directly runs one rotation step without waiting for the interval.
    void tick() const { QMetaObject::invokeMethod(timer(), "timeout"); }
    void click(const char* button) const { child<QPushButton>(button)->click(); }

    QPointer<frmBulletinBoard> viewer;
};

TEST_F(ViewerTest, WithoutPostsItSaysSoAndTheTimerTicksWithoutEffect) {
    open();
    EXPECT_EQ(viewer->windowTitle(), "Bulletin Board");
    EXPECT_EQ(shownText(), "No messages posted.");
    EXPECT_EQ(label(), "Msg: 0 of 0");
    EXPECT_TRUE(timer()->isActive());
    // 15000 ms is the interval under the fixture's settings. A later test sets lngBBSScroll to 4
    // and gets 4000, so the setting counts in seconds.
    EXPECT_EQ(timer()->interval(), 15000);
    tick();
    click("cmdRight");
    click("cmdLeft");
    EXPECT_EQ(shownText(), "No messages posted.");
    EXPECT_TRUE(textsFit(viewer));
}

TEST_F(ViewerTest, APostShowsFiveLinesAsPlainText) {
    // Author 0 shows as <SYSTEM>. The body's \r\n becomes \n, and its markup stays as literal
    // text.
    addPost(0, kAll, day(0), day(0), "Welcome", "<b>Line one</b>\r\nLine two", "05/06/2024 08:00:00 AM");
    open();
    EXPECT_EQ(shownText(), "From: <SYSTEM>\nOn: 05/06/2024 08:00:00 AM\nRE: Welcome\n\n<b>Line one</b>\nLine two");
    EXPECT_EQ(label(), "Msg: 1 of 1");
    tick();
    click("cmdRight");
    click("cmdLeft");
    EXPECT_EQ(label(), "Msg: 1 of 1") << "one post stays where it is";
    EXPECT_EQ(child<MultiLineTextBox>("txtMessage")->maxLength(), 2464);
    EXPECT_TRUE(child<MultiLineTextBox>("txtMessage")->isReadOnly());
}

TEST_F(ViewerTest, OnlyTodaysPostsForTheUsersGroupsKnownByTheirIds) {
    become(cy, 0);
    // Only two of these seven posts qualify for Cy: "ends today" and "only today". The others end
    // before today, start after it, carry a start that is not a date, target a group Cy is not in,
    // or name a group id that no longer exists.
    addPost(ann, kAll, day(-3), day(0), "ends today");
    addPost(ann, kAll, day(1), day(3), "starts tomorrow");
    addPost(ann, kAll, day(-3), day(-1), "ended yesterday");
    addPost(ann, kAll, day(0), day(0), "only today");
    addPost(ann, kAll, "someday", day(3), "no date");
    addPost(cy, sales, day(0), day(0), "for the global Sales, by Cy who is only in his own Sales");
    addPost(ann, 99, day(0), day(0), "for a group that is gone");
    open();
    EXPECT_EQ(label(), "Msg: 1 of 2");
    EXPECT_EQ(subject(), "RE: ends today");
    click("cmdRight");
    EXPECT_EQ(subject(), "RE: only today");
    EXPECT_EQ(shownText().section('\n', 0, 0), "From: Lee, Ann");

    become(bob, 1);
    viewer->formRefresh();
    // The refresh rebinds to Bob's three posts and keeps the shown post by its id.
    EXPECT_EQ(label(), "Msg: 2 of 3") << "Bob is in the global Sales";
}

TEST_F(ViewerTest, RotatesOnItsTimerAndFollowsTheClockAndTheList) {
    addPost(ann, kAll, day(-1), day(0), "A");
    // B's id is kept so that B can be deleted further down.
    const qint32 b = addPost(ann, kAll, day(0), day(1), "B");
    addPost(ann, kAll, day(1), day(2), "C");
    open();
    EXPECT_EQ(subject(), "RE: A");
    tick();
    EXPECT_EQ(subject(), "RE: B");
    // Only A and B cover day 0, since C starts a day later.
    EXPECT_EQ(label(), "Msg: 2 of 2");
    tick();
    EXPECT_EQ(subject(), "RE: A") << "the rotation starts over";
    // This tick brings B back, so B is on screen when the clock moves on.
    tick();

    // The next day A has ended and C has begun; B stays on screen at its new place.
    clock.set(QDateTime(QDate(2024, 5, 7), QTime(8, 0)));
    viewer->formRefresh();
    EXPECT_EQ(subject(), "RE: B");
    EXPECT_EQ(label(), "Msg: 1 of 2");
    tick();
    EXPECT_EQ(subject(), "RE: C");

    // Paused, only the buttons move on; a refresh pass keeps it paused and takes a new interval.
    click("cmdPlayPause");
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(child<QPushButton>("cmdPlayPause")->text(), "Pl&ay");
    // An lngBBSScroll of 4 gives an interval of 4000 ms.
    gobjDBAdmin.lngBBSScroll = 4;
    viewer->formRefresh();
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(timer()->interval(), 4000);
    // While paused, << still steps from C back to B.
    click("cmdLeft");
    EXPECT_EQ(subject(), "RE: B");
    click("cmdPlayPause");
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(child<QPushButton>("cmdPlayPause")->text(), "P&ause");

    // A post that no longer qualifies gives way to the first one at the next redraw.
    ASSERT_TRUE(deleteBulletinPost(b));
    // Deleting B leaves only C, which takes the missing post's place at the redraw.
    viewer->formRefresh();
    EXPECT_EQ(subject(), "RE: C");
    EXPECT_EQ(label(), "Msg: 1 of 1");
    tick();
    // With a single post left, the tick keeps showing C.
    EXPECT_EQ(subject(), "RE: C");
}

// User -1 is <NO USER> and stays disabled even under setting 0. Setting 9 matches no rule and
// disables posting for everybody, a full administrator included.
TEST_F(ViewerTest, PostIsEnabledByThePostingSettingAndNeverForNoUser) {
    const struct {
        qint32 permissions;
        qint32 user;
        qint32 admin;
        bool enabled;
    } cases[] = {
        {0, cy, 0, true},   {0, -1, 0, false}, {1, cy, 0, false},  {1, bob, 1, true},
        {2, bob, 1, false}, {2, ann, 2, true}, {9, ann, 2, false},
    };
    open();
    for (const auto& c : cases) {
        gobjDBAdmin.intBBSPermissions = c.permissions;
        gobjMyPreferences.lngUserID = c.user;
        gobjMyPreferences.intAdmin = c.admin;
        viewer->formRefresh();
        EXPECT_EQ(child<QPushButton>("cmdPost")->isEnabled(), c.enabled)
            << "setting " << c.permissions << ", user " << c.user << ", admin " << c.admin;
    }
}

TEST_F(ViewerTest, SwitchingTheBoardOffClosesItAtTheNextPassAndClearsTheMenuMark) {
    // Opening the viewer sets the mnuBulletinBoard check mark, which is read back through the menu
    // helpers while the recorder is alive.
    MenuRecorder menus;
    open();
    ASSERT_TRUE(checkMenuItem("mnuBulletinBoard", true));
    viewer->formRefresh();
    EXPECT_TRUE(viewer->isVisible());
    gobjDBAdmin.mbBBS = false;
    // With mbBBS off, the next refresh pass unloads and hides the window.
    viewer->formRefresh();
    EXPECT_FALSE(viewer->isLoaded());
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_FALSE(isMenuItemChecked("mnuBulletinBoard"));
}

// Also when it opens before the area shows: it takes its corner of the area as the area comes on the screen.
TEST_F(ViewerTest, StandsAtTheBottomRightInsideTheVisibleMdiArea) {
    // openedFirst opens the viewer while the area is still 200x120 and not shown, and only then
    // resizes and shows the area.
    struct Case {
        QSize size;
        bool openedFirst;
    };
    for (const Case& c : {Case{{900, 640}, false}, Case{{260, 150}, false}, Case{{900, 640}, true}}) {
        // The trace value is the width, plus 10000 when the viewer was opened first; for example,
        // 10900.
        SCOPED_TRACE(c.size.width() + 10000 * c.openedFirst);
        QMdiArea area;
        area.resize(c.openedFirst ? QSize(200, 120) : c.size);
        if (c.openedFirst)
            viewer = frmBulletinBoard::formShow(&area);
        area.resize(c.size);
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
        if (!c.openedFirst)
            viewer = frmBulletinBoard::formShow(&area);
        ASSERT_TRUE(viewer);
        // A second formShow on the same area returns the viewer that is already open.
        EXPECT_EQ(frmBulletinBoard::formShow(&area), viewer.data()) << "there is one viewer";
        ASSERT_EQ(area.subWindowList().size(), 1);
        const QRect frame = area.subWindowList().first()->geometry();
        const QRect visible = area.viewport()->rect();
        EXPECT_GE(frame.left(), 0);
        EXPECT_GE(frame.top(), 0);
        // The exact corner is checked only when the frame is narrower than the viewport, with the
        // right and bottom edges twips(200) inside. At 260x150 the frame does not fit, and only
        // non-negative left and top are required.
        if (frame.width() < visible.width()) {
            EXPECT_TRUE(visible.contains(frame)) << "inside the area";
            EXPECT_EQ(frame.right(), visible.right() - twips(200)) << "at the right";
            EXPECT_EQ(frame.bottom(), visible.bottom() - twips(200)) << "at the bottom";
        }
        // lngFormTop holds the frame's top in twips. lngFormLeft is checked only after
        // formRefresh, as pixels times 1440 over the vertical dpi.
        EXPECT_EQ(viewer->property("lngFormTop").toInt(), pixelsInTwips(frame.top()));
        viewer->formRefresh();
        EXPECT_EQ(viewer->property("lngFormLeft").toInt(), frame.left() * 1440 / viewer->logicalDpiY());
        if (frame.width() < visible.width()) {
            EXPECT_TRUE(textsFit(viewer));
        }
        viewer->formClose();
        // The window is deleted later, so pending deferred deletes are flushed before the QPointer
        // is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(viewer) << "closed and gone";
        EXPECT_TRUE(area.subWindowList().isEmpty()) << "with its frame";
    }
}

TEST_F(ViewerTest, PostOpensTheEditorForANewPostAndTheNewPostJoinsTheRotation) {
    addPost(ann, kAll, day(0), day(0), "first");
    open();
    QString title;
    // The editor is modal, so click blocks in its event loop. This zero-delay timer runs inside
    // that loop, fills in the editor and presses cmdAdd.
    QTimer::singleShot(0, [&] {
        QWidget* editor = QApplication::activeModalWidget();
        if (!editor)
            return;
        title = editor->windowTitle();
        auto* groups = editor->findChild<QComboBox*>("cboDisplayForAdd");
        groups->setCurrentIndex(groups->findText("Sales"));
        editor->findChild<QLineEdit*>("txtSubjectAdd")->setText("second");
        editor->findChild<QPushButton*>("cmdAdd")->click();
    });
    click("cmdPost");
    EXPECT_EQ(title, "Post Bulletin Board Message");
    EXPECT_EQ(label(), "Msg: 1 of 1") << "rebound, not yet redrawn";
    // >> shows the new post, now second of two.
    click("cmdRight");
    EXPECT_EQ(subject(), "RE: second");
    EXPECT_EQ(label(), "Msg: 2 of 2");
}

} // namespace
