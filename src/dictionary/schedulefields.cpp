/*
 * Defines the holiday, vacation schedule and bulletin board descriptors and fills them through
 * three builders. Each builder passes its rows to buildFields, which fills and registers them. As
 * in the other field files, a row gives address, plain or enciphered, number, code, description,
 * two values and two sizes.
 */
#include "dictionary/schedulefields.h"

#include "dictionary/constants.h"
#include "dictionary/fieldbuilder.h"

// fieldW10 is defined first here, and its row also leads the vacation schedule builder, ahead of
// W1.
classTableFields fieldH1, fieldH2, fieldH3, fieldH4, fieldH5, fieldW10, fieldW1, fieldW2, fieldW3, fieldW4, fieldW5,
    fieldW6, fieldW7, fieldW8, fieldW9, fieldB1, fieldB2, fieldB3, fieldB4, fieldB5, fieldB6, fieldB7, fieldB8;

using namespace fieldrow;

// Only H5 gives its two value columns different texts, and no holiday row is enciphered.
bool defineHolidayFields() {
    // clang-format off
    const FieldRow rows[] = {
        {&fieldH1, plain, 79, "H1", "HSC - Date from", text(""), text(""), 50, 45},
        {&fieldH2, plain, 8, "H2", "HSC - Holiday ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
        {&fieldH3, plain, 60, "H3", "HSC - Holiday name", text(""), text(""), 250, 245},
        {&fieldH4, plain, 29, "H4", "HSC - Date to", text(""), text(""), 50, 45},
        {&fieldH5, plain, 452, "H5", "HSC - Created on", text(""), text("01/01/2000"), 50, 45},
    };
    // clang-format on
    return buildFields(rows);
}

// The vacation dates W1 and W5 hold the number -1 in both value columns but take sizes 50 and 49,
// like the text date rows. W8 is the one row whose values differ, 0 and 1.
bool defineVacationScheduleFields() {
    // clang-format off
    const FieldRow rows[] = {
        {&fieldW10, plain, 109, "W10", "VSC - Approved by ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
        {&fieldW1, plain, 78, "W1", "VSC - Vacation date from", i16(-1), i16(-1), 50, 49},
        {&fieldW2, plain, 94, "W2", "VSC - ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
        {&fieldW3, enciphered, 6, "W3", "VSC - Memo field", text(""), text(""), 250, 245},
        {&fieldW4, plain, 98, "W4", "VSC - Set memo field", i16(0), i16(0), 0, 0},
        {&fieldW5, plain, 28, "W5", "VSC - Vacation date to", i16(-1), i16(-1), 50, 49},
        {&fieldW6, plain, 81, "W6", "VSC - Type", i16(-1), i16(-1), 0, 0},
        {&fieldW7, plain, 5, "W7", "VSC - User ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
        {&fieldW8, plain, 325, "W8", "VSC - AutoUpdate done", i16(0), i16(1), 0, 0},
        {&fieldW9, plain, 457, "W9", "VSC - Created on date/time", text(""), text("01/01/2000"), 50, 45},
    };
    // clang-format on
    return buildFields(rows);
}

// The message B7 and the subject B8 are enciphered. The three ID rows use the ID sizes, and the
// three date rows give an empty first value and "01/01/2000" as their second.
bool defineBulletinBoardFields() {
    // clang-format off
    const FieldRow rows[] = {
        {&fieldB1, plain, 190, "B1", "BBS - Message ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
        {&fieldB2, plain, 180, "B2", "BBS - Creator ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
        {&fieldB3, plain, 170, "B3", "BBS - Display for group ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
        {&fieldB4, plain, 160, "B4", "BBS - Created on date/time", text(""), text("01/01/2000"), 50, 49},
        {&fieldB5, plain, 313, "B5", "BBS - Display from date", text(""), text("01/01/2000"), 50, 49},
        {&fieldB6, plain, 150, "B6", "BBS - Display until date", text(""), text("01/01/2000"), 50, 49},
        {&fieldB7, enciphered, 140, "B7", "BBS - Message", text(""), text(""), 2005, 2000},
        {&fieldB8, enciphered, 141, "B8", "BBS - Subject", text(""), text(""), 125, 120},
    };
    // clang-format on
    return buildFields(rows);
}
