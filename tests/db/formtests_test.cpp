/*
 * Checks the form and lookup tests. isFormVisible matches the exact class name of a shown window
 * registered with forms. isHoliday counts a date within any stored holiday range, both ends
 * included, ignoring its time of day. isUserInGroup answers from the users-by-group recordset.
 * Both of the latter two give false once their recordset is reset or closed.
 */
#include "shareddatabase.h"

#include "db/formtests.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "platform/forms.h"

#include <QWidget>

// A window type of its own, so that its class name is the type name the test asks for.
class frmProbe : public QWidget, public Form {
    Q_OBJECT
public:
    // Registers the window with forms, where isFormVisible looks for it.
    frmProbe() { forms::add(this, this); }
    void formClose() override { deleteLater(); }
};

namespace {

TEST(IsFormVisible, OnlyAVisibleWindowOfThatExactTypeCounts) {
    EXPECT_FALSE(isFormVisible("frmProbe"));
    frmProbe hidden;
    // A registered window that is not shown does not count.
    EXPECT_FALSE(isFormVisible("frmProbe"));
    {
        frmProbe shown;
        shown.show();
        EXPECT_TRUE(isFormVisible("frmProbe"));
        // The name must match in case, and a base class name does not match.
        EXPECT_FALSE(isFormVisible("frmprobe"));
        EXPECT_FALSE(isFormVisible("QWidget"));
    }
    EXPECT_FALSE(isFormVisible("frmProbe")); // the shown one is gone
}

class FormTests : public SharedDatabaseTest {};

TEST_F(FormTests, IsHolidayIncludesBothEnds) {
    EXPECT_FALSE(isHoliday("12/24/2003")); // no holidays stored
    // A holiday whose start cannot be read must not make any date below a holiday.
    addHoliday("Unreadable", "someday", "12/31/2003");
    addHoliday("Christmas", "12/24/2003", "12/26/2003");
    requery();
    // A time of day leaves the date in its range, and text that is not a date is never a holiday.
    const struct {
        const char* date;
        bool expected;
    } cases[] = {{"12/23/2003", false}, {"12/24/2003", true},  {"12/25/2003 10:00:00 PM", true},
                 {"12/26/2003", true},  {"12/27/2003", false}, {"not a date", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isHoliday(c.date), c.expected) << c.date;
    grsHolidays.close();
    EXPECT_FALSE(isHoliday("12/24/2003"));
}

TEST_F(FormTests, IsUserInGroup) {
    const qint32 ann = addUser("Ann", "Lee");
    const qint32 bob = addUser("Bob", "Ray");
    // Ann owns the team but only Bob is added as a member, so owning a group does not put the
    // owner in it.
    const qint32 team = addGroupOwnedBy("Ann's team", ann);
    ASSERT_TRUE(addGroupMember(bob, team));
    requery();
    // Users match as "First Last" or "Last, First"; <SYSTEM> is not in All, and an unknown group
    // holds no one.
    const struct {
        const char* group;
        const char* user;
        bool expected;
    } cases[] = {
        {"All", "Ann Lee", true},         {"All", "Ray, Bob", true},       {"Ann's team", "Bob Ray", true},
        {"Ann's team", "Ann Lee", false}, {"Ann's team", "Nobody", false}, {"All", "<SYSTEM>", false},
        {"Nothing", "Ann Lee", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isUserInGroup(c.group, c.user), c.expected) << c.group << " / " << c.user;
    // The reset recordset is empty, so every check gives false, and a closed one does as well.
    resetGlobalRecordsets();
    EXPECT_FALSE(isUserInGroup("All", "Ann Lee"));
    grsUsersByGroup.close();
    EXPECT_FALSE(isUserInGroup("All", "Ann Lee"));
}

} // namespace

#include "formtests_test.moc"
