/*
 * Tests the pure calendar helpers and the group lookups behind the vacation calendar. periodStart
 * moves a date back to its Sunday, and periodEnd and dayColumn map the 35-day period onto columns
 * 1 to 35. monthRuns splits those columns into month bands. paint turns members, vacation spans,
 * holiday spans, a gray flag and a digit setting into one DayRow per member, in member order. The
 * paint tests read each row through calLetters, so every expected row is a plain string of
 * letters. The lookup tests run on the VacmgrTest fixture and use its users and groups.
 */
#include "vacation/calendar.h"
#include "vacmgrfixture.h"

#include <QElapsedTimer>

namespace {

using calendar::CalendarMember;
using calendar::CalendarSpan;
using calendar::DayMark;

// The marks of a row as letters: "." none, "V", "H", "N".
QString calLetters(const calendar::DayRow& row) {
    // Adds one letter per DayMark in row order, so index i of the string is column i+1 of the
    // period. Any mark other than the three named ones reads as '.'.
    QString text;
    for (DayMark mark : row)
        text += mark == DayMark::Vacation     ? QChar('V')
                : mark == DayMark::Holiday    ? QChar('H')
                : mark == DayMark::NonWorkday ? QChar('N')
                                              : QChar('.');
    return text;
}

// January 5, 2025 is a Sunday, so every date through Saturday the 11th maps back to it. New Year's
// Day 2025 maps into the previous year, December 29. The period is 35 days, so its end is the
// start plus 34 days (26 to January 31, then 8 more to February 8). dayColumn is 1-based and gives
// -1 on both sides of the period.
TEST(CalendarPeriod, StartsOnTheSundayOfTheWeekAndCoversThirtyFiveDays) {
    EXPECT_EQ(calendar::periodStart(QDate(2025, 1, 9)), QDate(2025, 1, 5));  // a Thursday
    EXPECT_EQ(calendar::periodStart(QDate(2025, 1, 5)), QDate(2025, 1, 5));  // a Sunday
    EXPECT_EQ(calendar::periodStart(QDate(2025, 1, 11)), QDate(2025, 1, 5)); // a Saturday
    EXPECT_EQ(calendar::periodStart(QDate(2025, 1, 1)), QDate(2024, 12, 29));
    const QDate start(2025, 1, 5);
    EXPECT_EQ(calendar::periodEnd(start), QDate(2025, 2, 8));
    EXPECT_EQ(calendar::dayColumn(start, start), 1);
    EXPECT_EQ(calendar::dayColumn(start, QDate(2025, 2, 8)), 35);
    EXPECT_EQ(calendar::dayColumn(start, QDate(2025, 2, 9)), -1);
    EXPECT_EQ(calendar::dayColumn(start, QDate(2025, 1, 4)), -1);
}

// From Sunday January 30, 2022: columns 1-2 are January 30-31, columns 3-30 are February's 28
// days, and columns 31-35 are March 1-5. From December 17, 2023: December 17-31 fills columns
// 1-15, and January starts at column 16.
TEST(CalendarPeriod, MonthRunsFollowTheDaysAcrossMonthAndYearEnds) {
    // January 30 to March 5 in a year without February 29: three runs.
    const auto spring = calendar::monthRuns(QDate(2022, 1, 30));
    ASSERT_EQ(spring.size(), 3u);
    EXPECT_EQ(spring[0].month, 1);
    EXPECT_EQ(spring[0].lastColumn, 2);
    EXPECT_EQ(spring[1].month, 2);
    EXPECT_EQ(spring[1].firstColumn, 3);
    EXPECT_EQ(spring[1].lastColumn, 30);
    EXPECT_EQ(spring[2].month, 3);
    EXPECT_EQ(spring[2].lastColumn, 35);
    // December into January.
    const auto winter = calendar::monthRuns(QDate(2023, 12, 17));
    ASSERT_EQ(winter.size(), 2u);
    EXPECT_EQ(winter[0].month, 12);
    EXPECT_EQ(winter[0].lastColumn, 15);
    EXPECT_EQ(winter[1].month, 1);
    EXPECT_EQ(winter[1].firstColumn, 16);
}

// With the period starting on a Sunday, setting "17" marks columns 1 and 7 of each week, giving
// "N.....N" five times. In "0 8x9" no character is a digit from 1 to 7, so no day is marked. With
// the gray flag false, even "17" marks nothing.
TEST(CalendarPaint, NonWorkdaysAreTheDigitsOfTheSettingOnly) {
    const QDate start(2025, 1, 5);
    const std::vector<CalendarMember> one{{7, "Lee, Ann"}};
    const auto weekends = calendar::paint(start, one, {}, {}, true, "17");
    EXPECT_EQ(calLetters(weekends[0]), "N.....NN.....NN.....NN.....NN.....N");
    const auto noise = calendar::paint(start, one, {}, {}, true, "0 8x9");
    EXPECT_EQ(calLetters(noise[0]), QString(35, '.'));
    const auto grayOff = calendar::paint(start, one, {}, {}, false, "17");
    EXPECT_EQ(calLetters(grayOff[0]), QString(35, '.'));
}

// Ann's row: Thursday the 9th is V. Friday the 10th is both holiday and vacation and shows H.
// Saturday the 11th is holiday, vacation and weekend and shows N. Sunday the 12th shows N despite
// the vacation, and Monday the 13th is V again.
TEST(CalendarPaint, NonWorkdayWinsOverHolidayAndHolidayOverVacation) {
    const QDate start(2025, 1, 5);
    const std::vector<CalendarMember> two{{7, "Lee, Ann"}, {8, "Ray, Bob"}};
    // Ann away Thursday 01/09 to Monday 01/13; a holiday on Friday 01/10 and Saturday 01/11.
    const std::vector<CalendarSpan> vacations{{7, "01/09/2025", "01/13/2025"}};
    // The holiday carries member id -1, yet it shows on both rows. Bob has no vacation, so his row
    // has only the Friday H and the weekend N marks.
    const std::vector<CalendarSpan> holidays{{-1, "01/10/2025", "01/11/2025"}};
    const auto rows = calendar::paint(start, two, vacations, holidays, true, "17");
    EXPECT_EQ(calLetters(rows[0]).left(14), "N...VHNNV....N");
    EXPECT_EQ(calLetters(rows[1]).left(14), "N....HNN.....N");
}

// Only the overlap with January 5 to February 8 is painted. The first entry ends on January 7, so
// it fills columns 1-3. The second fills all 35 columns. The third starts on February 8, the last
// column.
TEST(CalendarPaint, EntriesArePaintedOverTheirOverlapWithThePeriodOnly) {
    const QDate start(2025, 1, 5);
    const std::vector<CalendarMember> three{{1, "A"}, {2, "B"}, {3, "C"}};
    const std::vector<CalendarSpan> vacations{
        {1, "12/20/2024", "01/07/2025"}, // begins before the period
        {2, "01/01/1900", "12/31/9999"}, // spans it, far beyond both ends
        {3, "02/08/2025", "03/01/2025"}, // begins on its last day
    };
    const auto rows = calendar::paint(start, three, vacations, {}, false, "");
    EXPECT_EQ(calLetters(rows[0]), "VVV" + QString(32, '.'));
    EXPECT_EQ(calLetters(rows[1]), QString(35, 'V'));
    EXPECT_EQ(calLetters(rows[2]), QString(34, '.') + "V");
    // Entries reaching the year 9999 cost no more than short ones: many of them paint at once.
    const std::vector<CalendarSpan> far(500, CalendarSpan{2, "01/01/1900", "12/31/9999"});
    // 500 far entries are used both as vacations and as holidays, and all of them must paint in
    // under 2000 ms.
    QElapsedTimer timer;
    timer.start();
    const auto farRows = calendar::paint(start, three, far, far, true, "17");
    EXPECT_LT(timer.elapsed(), 2000);
    // Row 0 is member 1, who has no vacation among the far entries. Holidays fill every weekday
    // with H, and the weekend digits still win with N, giving five weeks of "NHHHHHN".
    EXPECT_EQ(calLetters(farRows[0]), QString("NHHHHHN").repeated(5));
}

// Each entry with an unreadable date is dropped on its own. The vacation from "soon" and the
// holiday to "never" leave no mark. The one-day vacation on Monday the 6th and the holiday on
// Wednesday the 8th still show, so Tuesday the 7th stays empty.
TEST(CalendarPaint, AnUnreadableDateSkipsItsEntryAndPaintingGoesOn) {
    const QDate start(2025, 1, 5);
    const std::vector<CalendarMember> one{{7, "Lee, Ann"}};
    const std::vector<CalendarSpan> vacations{{7, "soon", "01/08/2025"}, {7, "01/06/2025", "01/06/2025"}};
    const std::vector<CalendarSpan> holidays{{-1, "01/07/2025", "never"}, {-1, "01/08/2025", "01/08/2025"}};
    const auto rows = calendar::paint(start, one, vacations, holidays, true, "17");
    EXPECT_EQ(calLetters(rows[0]).left(8), "NV.H..NN");
}

// Entries match rows by member id, not by name. Id 4's Monday vacation lands on row 1 and id 3's
// Tuesday vacation on row 0, although both members are named "Fox, Cy". Gray is off, so Sunday
// shows '.'.
TEST(CalendarPaint, MembersWithOneNameKeepTheirOwnRows) {
    const QDate start(2025, 1, 5);
    const std::vector<CalendarMember> twins{{3, "Fox, Cy"}, {4, "Fox, Cy"}};
    const std::vector<CalendarSpan> vacations{{4, "01/06/2025", "01/06/2025"}, {3, "01/07/2025", "01/07/2025"}};
    const auto rows = calendar::paint(start, twins, vacations, {}, false, "");
    EXPECT_EQ(calLetters(rows[0]).left(4), "..V.");
    EXPECT_EQ(calLetters(rows[1]).left(4), ".V..");
}

using CalendarLookupTest = VacmgrTest;

// calendarGroups(ann) lists All, Sales and Mine in that order and never includes Cy's own group
// id. groupMembers works by group id: the global Sales gives only Ann and Bob, kAll gives four
// user ids with cy and cy2 each once, and id -1 gives an empty list.
TEST_F(CalendarLookupTest, GroupsAreTheGlobalOnesAndTheUsersOwnAndMembersComeByGroupID) {
    QStringList names;
    QList<qint32> ids;
    for (const auto& group : calendar::calendarGroups(ann)) {
        names << group.strName;
        ids << group.lngID;
    }
    EXPECT_EQ(names, QStringList({"All", "Sales", "Mine"}));
    EXPECT_FALSE(ids.contains(cysOwn));

    // The global "Sales" never lists the members of Cy's own group of that name.
    QStringList members;
    for (const auto& member : calendar::groupMembers(sales))
        members << member.strName;
    EXPECT_EQ(members, QStringList({"Lee, Ann", "Ray, Bob"}));

    // Every user of "All" once, by id, the two of one name included.
    QList<qint32> everyone;
    for (const auto& member : calendar::groupMembers(kAll))
        everyone << member.lngUserID;
    EXPECT_EQ(everyone.size(), 4);
    EXPECT_TRUE(everyone.contains(cy) && everyone.contains(cy2));
    EXPECT_TRUE(calendar::groupMembers(-1).empty());
}

} // namespace
