/*
 * Drives the control panel window through its user list and buttons against a database with two
 * users, checking which user each command changes, the rows it writes and the host calls it makes.
 * PanelHost records each host call as a text, in call order, so a test can compare whole
 * sequences. The fixture installs that host for its own lifetime. Each test opens the panel
 * through open, which signs in first. The tests cover a plain user, an administrator, a name
 * missing from the list and a memo box that holds the focus.
 */
#include "dictionary/namesortfield.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "status/controlpanel.h"
#include "status/statusboardhost.h"
#include "status/widgets/frmControlPanel.h"
#include "support/connecteddatabase.h"
#include "support/textfit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Stands in for the status board host. With the log format "[%3]", an expected "[ ]" means the
// panel logged a single blank as its text.
class PanelHost : public StatusBoardHost {
public:
    void writeLogFile(qint32 i, const QString& user, const QString& text) override {
        calls << QString("log %1 %2 [%3]").arg(i).arg(user, text);
    }
    void refreshPass() override { calls << "pass"; }
    void minimiseMainWindow() override { calls << "minimise"; }
    QStringList calls;
};

// Ann Lee (signed in) and Bob Ng, both "IN"; Bob's memo "Desk".
class ControlPanel : public ConnectedDatabase {
protected:
    void SetUp() override {
        ConnectedDatabase::SetUp();
        ann = addUser("Ann", "Lee");
        bob = addUser("Bob", "Ng");
        execute({QString("UPDATE E SET E13 = 'IN' WHERE E3 IN (%1, %2)").arg(ann).arg(bob),
                 QString("UPDATE E SET E11 = 'Desk' WHERE E3 = %1").arg(bob)});
        setNameSortField(false);
        requery();
    }
    void TearDown() override {
        // If the panel is already gone, the QPointer is null, and deleting a null pointer does
        // nothing, so teardown works either way.
        delete panel.data();
        ConnectedDatabase::TearDown();
    }
    // The sign-in comes before the panel is built, so the panel opens for that user and level.
    // These tests pass 0 for a plain user and 2 for an administrator.
    frmControlPanel* open(const QString& user, qint32 id, qint32 admin) {
        logIn(id, user, admin);
        panel = new frmControlPanel;
        panel->show();
        return panel;
    }
    template <class T> T* find(const char* name) { return panel->findChild<T*>(name); }
    QComboBox* users() { return find<QComboBox>("cboCurrentUser"); }
    void click(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }

    qint32 ann = 0, bob = 0;
    QPointer<frmControlPanel> panel;
    PanelHost host;
    // Declared after host, so it is built after host and, since members are destroyed in reverse
    // order, undone before host goes away.
    ScopedOverride<StatusBoardHost> hostInstalled{setStatusBoardHost, &host};
};

TEST_F(ControlPanel, SomeoneWhoIsNoAdministratorActsForHimselfOnly) {
    open("Ann Lee", ann, 0);
    EXPECT_TRUE(textsFit(panel));
    EXPECT_EQ(users()->currentText(), "Ann Lee");
    EXPECT_FALSE(users()->isEnabled());
    EXPECT_EQ(panel->windowTitle(), "Control Panel -- Ann Lee");

    panel->selectUser("Bob Ng"); // as a status table's click would
    click("cmdOut");
    EXPECT_EQ(userColumn(bob, "E13"), "IN") << "the command checks the right itself";
    EXPECT_TRUE(host.calls.isEmpty());
    // A pass puts the list back on the signed-in user, dropping a selection that a plain user
    // cannot keep.
    panel->formRefresh();
    EXPECT_EQ(users()->currentText(), "Ann Lee");

    click("cmdOut");
    EXPECT_EQ(userColumn(ann, "E13"), "OUT");
    // Ann's own change is logged first, then a refresh pass is asked for.
    EXPECT_EQ(host.calls, QStringList({"log 3 Ann Lee [ ]", "pass"}));
}

TEST_F(ControlPanel, AnAdministratorPicksAnyUserAndTheButtonsActLogAndRefreshInOrder) {
    open("Ann Lee", ann, 2);
    EXPECT_TRUE(users()->isEnabled());
    EXPECT_EQ(users()->itemText(0), "<select user>");
    users()->setCurrentText("Bob Ng");
    // setCurrentText does not emit activated, which Qt sends only for a user's pick, so the test
    // emits it to run the panel's handler.
    emit users()->activated(users()->currentIndex());
    EXPECT_EQ(gstrControlPanelUser, "Bob Ng");
    EXPECT_EQ(find<QLineEdit>("txtMemo")->text(), "Desk");

    click("cmdDNDMin");
    EXPECT_EQ(userColumn(bob, "E13"), "DND");
    EXPECT_EQ(host.calls, QStringList({"log 6 Bob Ng [ ]", "minimise", "pass"}));

    host.calls.clear();
    click("cmdIn15");
    // The test clock stands at 9:05, so 15 minutes later reads 09:20 AM, with the hour padded to
    // two digits.
    EXPECT_EQ(userColumn(bob, "E2"), "09:20 AM");
    EXPECT_EQ(host.calls.first(), "log 8 Bob Ng [ ]");

    host.calls.clear();
    find<QComboBox>("cboHour")->setCurrentText("3");
    // An hour without a minute is refused with a box before any host call is made.
    click("cmdUpdate1");
    EXPECT_EQ(boxes.texts(), QStringList({"Invalid Minute"}));
    EXPECT_TRUE(host.calls.isEmpty());
    find<QComboBox>("cboMinute")->setCurrentText("30");
    find<QComboBox>("cboAMPM")->setCurrentText("PM");
    click("cmdUpdate1");
    EXPECT_EQ(userColumn(bob, "E2"), "03:30 PM");
    // The log carries the time as stored: 3, 30 and PM give 03:30 PM.
    EXPECT_EQ(host.calls, QStringList({"log 14 Bob Ng [03:30 PM]", "pass"}));
    EXPECT_EQ(find<QComboBox>("cboHour")->currentText(), "3") << "the lists keep their values";

    host.calls.clear();
    find<QLineEdit>("txtMemo")->setText("Back after lunch");
    click("cmdUpdateMemo");
    EXPECT_EQ(userColumn(bob, "E11"), "Back after lunch");
    EXPECT_EQ(host.calls.first(), "log 20 Bob Ng [Back after lunch]");
}

TEST_F(ControlPanel, ANameOutsideTheListSelectsNobodyAndDisablesEveryControl) {
    open("<SYSTEM>", 0, 0);
    EXPECT_EQ(users()->currentText(), "<select user>");
    EXPECT_FALSE(users()->isEnabled());
    EXPECT_EQ(panel->windowTitle(), "Control Panel -- <select user>");
    for (const char* control : {"cmdIn", "cmdOutMin", "cmdIn60", "cmdUpdate1", "cmdSetDay", "cmdClearMemo"})
        EXPECT_FALSE(find<QPushButton>(control)->isEnabled()) << control;
    EXPECT_FALSE(find<QGroupBox>("frmBack")->isEnabled());
    EXPECT_FALSE(find<QLineEdit>("txtMemo")->isEnabled());
    EXPECT_EQ(users()->findText("<NO USER>"), -1) << "only while the database allows it";
}

TEST_F(ControlPanel, TypedMemoSurvivesAPassWhileTheBoxHasTheFocus) {
    open("Ann Lee", ann, 0);
    panel->activateWindow();
    auto* memo = find<QLineEdit>("txtMemo");
    memo->setFocus();
    QApplication::processEvents();
    // Without keyboard focus there is nothing to test, so the test skips rather than fails.
    if (!memo->hasFocus())
        GTEST_SKIP() << "no keyboard focus on this platform";
    memo->setText("typing");
    panel->formRefresh();
    EXPECT_EQ(memo->text(), "typing");
    find<QPushButton>("cmdIn")->setFocus();
    QApplication::processEvents();
    panel->formRefresh();
    // Once the box loses the focus, a pass reloads Ann's stored memo, which SetUp left empty.
    EXPECT_EQ(memo->text(), "");
}

} // namespace
