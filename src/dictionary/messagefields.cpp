/*
 * Defines the descriptors of the note, phone message and vacation request tables and fills them
 * through three builders, one per table. Each builder lays out one FieldRow per field in table
 * order and hands the whole array to buildFields, which fills and registers the descriptors; the
 * builder returns what buildFields returns. The descriptors are globals with no content of their
 * own until their builder has run, so the builders must run before any code reads them.
 */
#include "dictionary/messagefields.h"

#include "dictionary/constants.h"
#include "dictionary/fieldbuilder.h"

// Each descriptor is defined once here and declared extern in messagefields.h; only its FieldRow
// below gives it content.
classTableFields fieldN1, fieldN2, fieldN3, fieldN4, fieldN5, fieldN6, fieldN7, fieldN8, fieldP1, fieldP2, fieldP3,
    fieldP4, fieldP5, fieldP6, fieldP7, fieldP8, fieldP9, fieldP10, fieldP11, fieldP12, fieldP13, fieldP14, fieldP15,
    fieldP16, fieldP17, fieldP18, fieldP19, fieldP20, fieldP21, fieldP22, fieldP23, fieldV1, fieldV2, fieldV3, fieldV4,
    fieldV5, fieldV6, fieldV7, fieldV8, fieldV9, fieldV10, fieldV11;

using namespace fieldrow;

// A row gives the descriptor's address, plain or enciphered, a number, the code, the description,
// two values and two sizes; these rows leave out the range and type columns that the INI rows
// carry, so those take what FieldRow gives when omitted. Only the message body N4 and the subject
// N6 are enciphered. The ID rows N2, N3 and N8 hold -1 in both value columns and take their sizes
// from glngIDLengthDB and glngIDLengthField.
bool defineNoteFields() {
    // clang-format off
    const FieldRow rows[] = {
        {&fieldN1, plain, 69, "N1", "NTS - Date sent", text(""), text(""), 50, 49},
        {&fieldN2, plain, 75, "N2", "NTS - Note from ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
        {&fieldN3, plain, 44, "N3", "NTS - Note ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
        {&fieldN4, enciphered, 36, "N4", "NTS - Message", text(""), text(""), 2005, 2000},
        {&fieldN5, plain, 84, "N5", "NTS - Read", i16(1), i16(1), 0, 45},
        {&fieldN6, enciphered, 114, "N6", "NTS - Subject", text(""), text(""), 200, 195},
        {&fieldN7, plain, 19, "N7", "NTS - Time sent", text(""), text(""), 50, 49},
        {&fieldN8, plain, 66, "N8", "NTS - Note to ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
    };
    // clang-format on
    return buildFields(rows);
}

// Of the 23 rows, the extension, the fax, mobile and phone numbers, both message-from lines and
// the message body are enciphered. The eight Check rows hold 0 in both value and both size
// columns. The number column follows no row order: P21 and P22 carry 347 and 298.
bool definePhoneMessageFields() {
    // clang-format off
    const FieldRow rows[] = {
        {&fieldP1, plain, 124, "P1", "PMG - Called at", text(""), text(""), 50, 49},
        {&fieldP2, plain, 58, "P2", "PMG - Called on", text(""), text(""), 50, 49},
        {&fieldP3, plain, 1, "P3", "PMG - Check1", i16(0), i16(0), 0, 0},
        {&fieldP4, plain, 35, "P4", "PMG - Check2", i16(0), i16(0), 0, 0},
        {&fieldP5, plain, 83, "P5", "PMG - Check3", i16(0), i16(0), 0, 0},
        {&fieldP6, plain, 118, "P6", "PMG - Check4", i16(0), i16(0), 0, 0},
        {&fieldP7, plain, 46, "P7", "PMG - Check5", i16(0), i16(0), 0, 0},
        {&fieldP8, plain, 2, "P8", "PMG - Check6", i16(0), i16(0), 0, 0},
        {&fieldP9, plain, 27, "P9", "PMG - Check7", i16(0), i16(0), 0, 0},
        {&fieldP10, plain, 99, "P10", "PMG - Check8", i16(0), i16(0), 0, 0},
        {&fieldP11, enciphered, 122, "P11", "PMG - Phone extension", text(""), text(""), 15, 10},
        {&fieldP12, enciphered, 92, "P12", "PMG - Fax number", text(""), text(""), 50, 45},
        {&fieldP13, plain, 18, "P13", "PMG - Phone message for ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
        {&fieldP14, enciphered, 45, "P14", "PMG - Message from, line 1", text(""), text(""), 200, 195},
        {&fieldP15, enciphered, 26, "P15", "PMG - Message from, line 2", text(""), text(""), 200, 195},
        {&fieldP16, plain, 67, "P16", "PMG - Message ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
        {&fieldP17, enciphered, 82, "P17", "PMG - Message", text(""), text(""), 2005, 2000},
        {&fieldP18, enciphered, 76, "P18", "PMG - Mobile number", text(""), text(""), 50, 45},
        {&fieldP19, enciphered, 16, "P19", "PMG - Phone number", text(""), text(""), 50, 45},
        {&fieldP20, plain, 110, "P20", "PMG - Read", i16(1), i16(1), 0, 45},
        {&fieldP21, plain, 347, "P21", "PMG - Date sent", text(""), text(""), 50, 49},
        {&fieldP22, plain, 298, "P22", "PMG - Time sent", text(""), text(""), 50, 49},
        {&fieldP23, plain, 100, "P23", "PMG - Message signed by ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
    };
    // clang-format on
    return buildFields(rows);
}

// Only the memo V4 and the message V5 are enciphered; the vacation dates are plain text rows like
// the sent date and time. V7 is a 0/0 flag row like the phone message checks, and V6 starts at 1
// with sizes 0 and 45, as N5 and P20 do.
bool defineVacationRequestFields() {
    // clang-format off
    const FieldRow rows[] = {
        {&fieldV1, plain, 15, "V1", "VRQ - Date sent", text(""), text(""), 50, 49},
        {&fieldV2, plain, 3, "V2", "VRQ - Request from ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
        {&fieldV3, plain, 77, "V3", "VRQ - Message ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
        {&fieldV4, enciphered, 112, "V4", "VRQ - Memo field", text(""), text(""), 250, 245},
        {&fieldV5, enciphered, 47, "V5", "VRQ - Message", text(""), text(""), 2005, 2000},
        {&fieldV6, plain, 68, "V6", "VRQ - Read", i16(1), i16(1), 0, 45},
        {&fieldV7, plain, 4, "V7", "VRQ - Set memo field", i16(0), i16(0), 0, 0},
        {&fieldV8, plain, 34, "V8", "VRQ - Vacation date from", text(""), text(""), 50, 49},
        {&fieldV9, plain, 119, "V9", "VRQ - Time sent", text(""), text(""), 50, 49},
        {&fieldV10, plain, 59, "V10", "VRQ - Vacation date To", text(""), text(""), 50, 49},
        {&fieldV11, plain, 93, "V11", "VRQ - Send request to ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
    };
    // clang-format on
    return buildFields(rows);
}
