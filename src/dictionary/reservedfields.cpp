/*
 * Defines the descriptors of the memo list, out-of-office, resource and resource schedule tables
 * and fills them through four builders, one per table. Each builder passes its rows to
 * buildFields, which fills and registers them. The rows share the layout of the other field files:
 * address, plain or enciphered, number, code, description, two values and two sizes, with range,
 * type and a note only where a row needs them.
 */
#include "dictionary/reservedfields.h"

#include "dictionary/constants.h"
#include "dictionary/fieldbuilder.h"

// field09 to field013 carry the codes "09" to "013" exactly as written here.
classTableFields fieldL1, fieldL2, fieldL3, fieldL4, fieldL5, fieldO1, fieldO2, fieldO3, fieldO4, fieldO5, fieldO6,
    fieldO7, fieldO8, field09, field010, field011, field012, field013, fieldR1, fieldR2, fieldR3, fieldR4, fieldR5,
    fieldR6, fieldR7, fieldC1, fieldC2, fieldC3, fieldC4, fieldC5, fieldC6, fieldC7, fieldC8, fieldC9;

using namespace fieldrow;

// Back at and memo are enciphered, and L3 is an ID row. L5, like every created-on row in this
// file, has an empty first value and "01/01/2000" as its second.
bool defineMemoListFields() {
    // clang-format off
    const FieldRow rows[] = {
        {&fieldL1, enciphered, 31, "L1", "MLT - Back at", text(""), text(""), 50, 45},
        {&fieldL2, enciphered, 11, "L2", "MLT - Memo field", text(""), text(""), 250, 245},
        {&fieldL3, plain, 50, "L3", "MLT - Owner ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
        {&fieldL4, enciphered, 96, "L4", "MLT - User action", i16(-1), i16(-1), 0, 0},
        {&fieldL5, plain, 453, "L5", "MLT - Created on", text(""), text("01/01/2000"), 50, 45},
    };
    // clang-format on
    return buildFields(rows);
}

// field010 is the only row in this file to fill all twelve columns, adding noType and a note while
// its range stays unbounded. O7 is the one row here whose two values differ, 0 and 1. The memo O3
// and O8 are enciphered.
bool defineOutOfOfficeFields() {
    // clang-format off
    const FieldRow rows[] = {
        {&fieldO1, plain, 14, "O1", "OOO - Date from", text(""), text(""), 50, 45},
        {&fieldO2, plain, 7, "O2", "OOO - ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
        {&fieldO3, enciphered, 120, "O3", "OOO - Memo field", text(""), text(""), 250, 245},
        {&fieldO4, plain, 52, "O4", "OOO - Set memo field", i16(0), i16(0), 0, 0},
        {&fieldO5, plain, 48, "O5", "OOO - Date to", text(""), text(""), 50, 45},
        {&fieldO6, plain, 33, "O6", "OOO - User ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
        {&fieldO7, plain, 315, "O7", "OOO - AutoUpdate done", i16(0), i16(1), 0, 0},
        {&fieldO8, enciphered, 320, "O8", "OOO - Change status to", i16(0), i16(0), 0, 0},
        {&field09, plain, 454, "09", "OOO - Created on date/time", text(""), text("01/01/2000"), 50, 45},
        {&field010, plain, 476, "010", "OOO - Type", i16(0), i16(0), 0, 0, unbounded, noType, "one-time, reaccuring, etc."},
        {&field011, plain, 477, "011", "OOO - Reaccuring start date/time", text(""), text("01/01/2000"), 50, 45},
        {&field012, plain, 478, "012", "OOO - Reaccuring stop date/time", text(""), text("01/01/2000"), 50, 45},
        {&field013, plain, 479, "013", "OOO - Reaccuring frequency", text(""), text(""), 50, 45},
    };
    // clang-format on
    return buildFields(rows);
}

// No resource row is enciphered, memo included, unlike the memo rows of L, O and C.
bool defineResourceFields() {
    // clang-format off
    const FieldRow rows[] = {
        {&fieldR1, plain, 30, "R1", "RES - Back at", text(""), text(""), 50, 49},
        {&fieldR2, plain, 61, "R2", "RES - Memo field", text(""), text(""), 250, 245},
        {&fieldR3, plain, 10, "R3", "RES - Resource Name", text(""), text(""), 250, 245},
        {&fieldR4, plain, 111, "R4", "RES - ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
        {&fieldR5, plain, 80, "R5", "RES - Current status", text(""), text(""), 30, 25},
        {&fieldR6, plain, 113, "R6", "RES - Time till", text(""), text(""), 1, 0},
        {&fieldR7, plain, 455, "R7", "RES - Created on date/time", text(""), text("01/01/2000"), 50, 45},
    };
    // clang-format on
    return buildFields(rows);
}

// The memo C4 is the only enciphered row. C1, C3 and C8 are ID rows sized by glngIDLengthDB and
// glngIDLengthField, while the type C7 is a plain -1 number with both sizes 0.
bool defineResourceScheduleFields() {
    // clang-format off
    const FieldRow rows[] = {
        {&fieldC1, plain, 97, "C1", "RSC - Approved ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
        {&fieldC2, plain, 95, "C2", "RSC - Date from", text(""), text(""), 50, 49},
        {&fieldC3, plain, 9, "C3", "RSC - ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
        {&fieldC4, enciphered, 12, "C4", "RSC - Memo field", text(""), text(""), 250, 245},
        {&fieldC5, plain, 51, "C5", "RSC - Set memo field", i16(0), i16(0), 0, 0},
        {&fieldC6, plain, 13, "C6", "RSC - Date to", text(""), text(""), 50, 49},
        {&fieldC7, plain, 32, "C7", "RSC - Type", i16(-1), i16(-1), 0, 0},
        {&fieldC8, plain, 49, "C8", "RSC - User ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
        {&fieldC9, plain, 456, "C9", "RSC - Created on date/time", text(""), text("01/01/2000"), 50, 45},
    };
    // clang-format on
    return buildFields(rows);
}
