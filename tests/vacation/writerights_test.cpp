#include "vacationfixture.h"

#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/modBrevantixGets.h"
#include "posting/postboard.h"
#include "vacation/holidays.h"
#include "vacation/scheduleentry.h"

#include <functional>

namespace {

// The holiday and schedule changes that the vacation manager offers full administrators only, called from
// other sessions.
class VacationWriteRights : public VacationTest {
protected:
    void SetUp() override {
        VacationTest::SetUp();
        become(ann, 2);
        ASSERT_TRUE(addHoliday("12/25/2024", "12/25/2024", "Christmas"));
        grsHolidays.requery();
        holiday = getHolidayID("Christmas");
        ASSERT_GT(holiday, 0);
        entry = addEntry(cy, "06/03/2024", "06/07/2024", 1, "Away");
    }
    QStringList stored() const { return rows("SELECT H1, H3, H4 FROM H") + rows("SELECT W1, W3, W4, W5, W8 FROM W"); }
    bool changeHoliday() const {
        HolidayChanges changes;
        changes.name = QString("Boxing Day");
        changes.from = changes.to = QDate(2024, 12, 26);
        return updateHoliday(holiday, changes);
    }
    bool moveEntry() const {
        ScheduleChanges changes;
        changes.dateFrom = QDate(2024, 7, 1);
        changes.dateTo = QDate(2024, 7, 5);
        changes.memo = QString("Moved");
        return updateScheduleEntry(entry, changes);
    }
    qint32 holiday = -1;
    qint32 entry = -1;
};

TEST_F(VacationWriteRights, OnlyAFullAdministratorChangesAHolidayOrAnEntry) {
    const QStringList before = stored();
    // A standard user, the entry's own user, one whose session claims a level the file does not hold, and the id
    // before any login.
    const struct {
        qint32 user;
        qint32 level;
    } sessions[] = {{bob, 0}, {cy, 0}, {bob, 2}, {0, 2}};
    for (const auto& session : sessions) {
        SCOPED_TRACE(testing::Message() << "user " << session.user << ", level " << session.level);
        become(session.user, session.level);
        EXPECT_FALSE(changeHoliday());
        EXPECT_FALSE(moveEntry());
        EXPECT_EQ(stored(), before);
    }
    EXPECT_TRUE(boxes.texts().isEmpty());

    become(ann, 2);
    EXPECT_TRUE(changeHoliday());
    EXPECT_TRUE(moveEntry());
    EXPECT_EQ(stored(), QStringList({"12/26/2024|Boxing Day|12/26/2024", "07/01/2024|Moved|1|07/05/2024|0"}));
}

// The holiday page's add and delete, as a full administrator's only: a standard user, one whose session claims a
// level the file does not hold, and no user at all (before a login, and after one was refused).
TEST_F(VacationWriteRights, OnlyAFullAdministratorAddsOrDeletesAHoliday) {
    const QDate july4(2024, 7, 4);
    const QStringList before = stored();
    const struct {
        qint32 user;
        qint32 level;
    } sessions[] = {{bob, 0}, {bob, 2}, {0, 2}, {-1, 2}};
    for (const auto& session : sessions) {
        SCOPED_TRACE(testing::Message() << "user " << session.user << ", level " << session.level);
        become(session.user, session.level);
        EXPECT_FALSE(addCompanyHoliday(july4, july4, "Independence Day"));
        EXPECT_FALSE(addHoliday("07/04/2024", "07/04/2024", "Independence Day"));
        EXPECT_FALSE(deleteHoliday(holiday));
        EXPECT_EQ(stored(), before);
    }
    EXPECT_TRUE(boxes.texts().isEmpty());

    become(ann, 2);
    EXPECT_TRUE(addCompanyHoliday(july4, july4, "Independence Day"));
    EXPECT_TRUE(deleteHoliday(holiday));
    EXPECT_EQ(rows("SELECT H1, H3, H4 FROM H"), QStringList("07/04/2024|Independence Day|07/04/2024"));
}

} // namespace
