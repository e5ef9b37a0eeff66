/*
 * Drives the frmVacationCalendar window through its child widgets on the VacmgrTest data. The
 * grdNames grid has header row 0 with day numbers, then one row per member, with the name in
 * column 0 and the days in columns 1-35. The fixture installs CalendarCommands through
 * ScopedOverride, so the request and add commands are recorded instead of opening windows. Rows
 * are read back as letter strings. Tests change gobjMyPreferences and gobjDBAdmin fields and call
 * formRefresh to see the window follow them.
 */
#include "vacation/widgets/frmVacationCalendar.h"
#include "vacation/widgets/frmVacationManager.h"
#include "vacmgrfixture.h"

#include "mainwindow/neighbours.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "support/textfit.h"
#include "toolkit/widgets/colours.h"
#include "toolkit/widgets/listgrid.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// Records the vacation commands the calendar gives.
class CalendarCommands : public VacationRequests {
public:
    // requests counts calls to showSendVacationRequest, and adds keeps each user name passed to
    // formOpenAdd in call order.
    int requests = 0;
    QStringList adds;
    void showSendVacationRequest() override { ++requests; }
    void formOpenAdd(const QString& user) override { adds << user; }
};

class CalendarWindowTest : public VacmgrTest {
protected:
    // The manager opened by the Edit Vacation button is deleted here too. window.data() is null
    // once the calendar is gone, and deleting null does nothing.
    void TearDown() override {
        delete frmVacationManager::instance();
        delete window.data();
        VacmgrTest::TearDown();
    }
    void open() {
        window = new frmVacationCalendar;
        window->show();
    }
    template <class T> T* child(const char* name) const { return window->findChild<T*>(QString::fromLatin1(name)); }
    ListGrid* grid() const { return child<ListGrid>("grdNames"); }
    // Starts at row 1 to skip the header of day numbers, so index i of the list is grid row i+1.
    QStringList names() const {
        QStringList texts;
        for (int row = 1; row < grid()->rows(); ++row)
            texts << grid()->text(row, 0);
        return texts;
    }
    // The letters of a row's 35 days, "." for an empty cell.
    QString row(int r) const {
        QString text;
        for (int c = 1; c <= 35; ++c) {
            const QString cell = grid()->text(r, c);
            text += cell.isEmpty() ? QStringLiteral(".") : cell;
        }
        return text;
    }
    // Gives 0, the header row, when the name is absent, because indexOf returns -1.
    int rowOf(const QString& name) const { return names().indexOf(name) + 1; }
    // setCurrentIndex does not emit activated, so the helper emits it by hand to make the window
    // load the group.
    void chooseGroup(qint32 id) const {
        QComboBox* groups = child<QComboBox>("cboGroupList");
        groups->setCurrentIndex(groups->findData(id));
        emit groups->activated(groups->currentIndex());
    }
    void click(const char* button) const { child<QPushButton>(button)->click(); }

    CalendarCommands commands;
    // Declared after commands: members are built in declaration order and destroyed in reverse, so
    // the override never points at a recorder that does not exist yet or is already destroyed.
    ScopedOverride<VacationRequests> m_requests{setVacationRequests, &commands};
    QPointer<frmVacationCalendar> window;
};

// The period starts on January 5. Ann's January 8-10 entry gives V on Wednesday and Thursday and H
// on the holiday Friday. Cy2's entry paints up to Monday the 6th. Bob's "later" entry is skipped,
// and his January 14 entry shows at column 10. The January 18-19 holiday falls on a weekend, so
// those days stay N. Column 28 is February 1, hence the header text "1".
TEST_F(CalendarWindowTest, ShowsEveryMemberOfAllWithVacationsHolidaysAndNonWorkdays) {
    addEntry(ann, "01/08/2025", "01/10/2025");
    addEntry(cy2, "12/20/2024", "01/06/2025"); // begins before the period
    addEntry(bob, "later", "01/07/2025");      // unreadable: skipped
    addEntry(bob, "01/14/2025", "01/14/2025");
    addStoredHoliday("Friday Off", "01/10/2025", "01/10/2025");
    addStoredHoliday("Weekend Feast", "01/18/2025", "01/19/2025");
    open();
    EXPECT_EQ(window->windowTitle(), "Vacation Calendar: All");
    EXPECT_EQ(child<QLabel>("lblFromDate")->text(), "From: Sun. Jan. 05, 2025");
    EXPECT_EQ(child<QLabel>("lblToDate")->text(), "To: Sat. Feb. 08, 2025");
    EXPECT_EQ(grid()->text(0, 1), "5");
    EXPECT_EQ(grid()->text(0, 28), "1");
    EXPECT_EQ(names(), QStringList({"Fox, Cy", "Fox, Cy", "Lee, Ann", "Ray, Bob"}));
    EXPECT_EQ(row(rowOf("Lee, Ann")).left(14), "N..VVHNN.....N");
    EXPECT_EQ(row(rowOf("Ray, Bob")).left(14), "N....HNN.V...N");
    // The two of one name keep their own rows, whichever comes first.
    QStringList twins{row(1).left(7), row(2).left(7)};
    twins.sort();
    EXPECT_EQ(twins, QStringList({"N....HN", "NV...HN"}));
    // Column 4 is Ann's vacation on Wednesday the 8th and column 6 the holiday Friday. Each has
    // its own background.
    EXPECT_EQ(grid()->cellBackColour(rowOf("Lee, Ann"), 4), bgrColour(0x80FFFF));
    EXPECT_EQ(grid()->cellBackColour(rowOf("Lee, Ann"), 6), bgrColour(0xFFC0C0));
    // The header's month bands: January, then February.
    EXPECT_EQ(grid()->cellBackColour(0, 27), bgrColour(0xC0E0FF));
    EXPECT_EQ(grid()->cellBackColour(0, 28), bgrColour(0xC0C0FF));
    EXPECT_TRUE(textsFit(window));

    // Colour coding off: the letters stay, the colours go.
    gobjMyPreferences.mbColorCodeVC = false;
    window->formRefresh();
    EXPECT_EQ(row(rowOf("Lee, Ann")).left(7), "N..VVHN");
    // With colours off, a cell falls back to the grid palette's Base colour, and the two month
    // bands match.
    EXPECT_EQ(grid()->cellBackColour(rowOf("Lee, Ann"), 4), grid()->palette().color(QPalette::Base));
    EXPECT_EQ(grid()->cellBackColour(0, 27), grid()->cellBackColour(0, 28));
}

// The combo box starts with the placeholder and never offers Cy's own group. Choosing Sales
// retitles the window and lists its two members, and Ann's own group lists one member. Choosing -1
// leaves only the header row and shrinks the grid to heightForRows(0).
TEST_F(CalendarWindowTest, AGroupShowsItsOwnMembersAndThePlaceholderNone) {
    open();
    const QComboBox* groups = child<QComboBox>("cboGroupList");
    EXPECT_EQ(groups->itemText(0), "<select group>");
    EXPECT_EQ(groups->findData(cysOwn), -1);
    chooseGroup(sales);
    EXPECT_EQ(window->windowTitle(), "Vacation Calendar: Sales");
    EXPECT_EQ(names(), QStringList({"Lee, Ann", "Ray, Bob"}));
    chooseGroup(annsOwn);
    EXPECT_EQ(names().size(), 1);
    chooseGroup(-1);
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(grid()->height(), grid()->heightForRows(0));
}

// From January 5: one week forward gives January 12, and five more give February 16. Five back and
// then one back twice lands on December 29, 2024, whose period ends on February 1. Today returns
// to the Sunday of the fixture's date, January 5.
TEST_F(CalendarWindowTest, NavigatesByWeeksAndScrollsPastTheNamesPreference) {
    open();
    click("cmdWeekForward");
    EXPECT_EQ(window->startDate(), QDate(2025, 1, 12));
    click("cmd5WeekForward");
    EXPECT_EQ(window->startDate(), QDate(2025, 2, 16));
    click("cmd5WeekBack");
    click("cmdWeekBack");
    click("cmdWeekBack");
    EXPECT_EQ(window->startDate(), QDate(2024, 12, 29));
    EXPECT_EQ(child<QLabel>("lblToDate")->text(), "To: Sat. Feb. 01, 2025");
    click("cmdToday");
    EXPECT_EQ(window->startDate(), QDate(2025, 1, 5));

    // With four members and a limit of two, the grid is sized to two rows and its vertical scroll
    // bar is forced on. A limit of 0 gives heightForRows(0) again.
    gobjMyPreferences.intMaxNamesPerScreenVC = 2;
    window->formRefresh();
    EXPECT_EQ(grid()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(grid()->height(), grid()->heightForRows(2));
    gobjMyPreferences.intMaxNamesPerScreenVC = 0;
    window->formRefresh();
    EXPECT_EQ(grid()->height(), grid()->heightForRows(0));
}

// Ann sees the Send caption while approval is required, and Edit opens the manager. After the
// setting is cleared, the same button calls formOpenAdd with Ann's name while its caption stays
// unchanged. After become(cy, 0), Edit is disabled, and turning off the vacation system unloads
// the window on refresh.
TEST_F(CalendarWindowTest, ButtonsFollowTheRightAndTheApprovalSetting) {
    gobjDBAdmin.mbVacationApprovalRequired = true;
    open();
    EXPECT_EQ(child<QPushButton>("cmdVacationRequest")->text(), "Send &Vacation Request...");
    EXPECT_TRUE(child<QPushButton>("cmdEditVacation")->isEnabled());
    click("cmdEditVacation");
    EXPECT_NE(frmVacationManager::instance(), nullptr);
    // The caption stays as at load; the command follows the setting of the moment.
    gobjDBAdmin.mbVacationApprovalRequired = false;
    click("cmdVacationRequest");
    EXPECT_EQ(child<QPushButton>("cmdVacationRequest")->text(), "Send &Vacation Request...");
    EXPECT_EQ(commands.adds, QStringList({"Lee, Ann"}));

    become(cy, 0);
    window->formRefresh();
    EXPECT_FALSE(child<QPushButton>("cmdEditVacation")->isEnabled());

    gobjDBAdmin.mbEnableVacationSystem = false;
    window->formRefresh();
    EXPECT_FALSE(window->isLoaded());
}

} // namespace
