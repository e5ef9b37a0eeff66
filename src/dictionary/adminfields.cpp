/*
 * Fills in the descriptors of the settings table's columns from one table of rows and hands them
 * to buildFields. buildFields copies each row's values onto its descriptor and registers the
 * descriptor at its number in gobjFieldsByID. The descriptors are globals, so other code reads
 * them directly once the dictionary build has run defineAdminFields. fieldA1 is declared here but
 * has no row, because initDataDictionary builds it last: its default is made of the other fields'
 * defaults. constants.h supplies glngIDLengthDB and glngIDLengthField, the lengths A26 takes as a
 * record id field.
 */
#include "dictionary/adminfields.h"

#include "dictionary/constants.h"
#include "dictionary/fieldbuilder.h"

// The descriptors the rows point at have static storage, so the addresses that registerField keeps
// stay valid for the whole run. Before the build each is zero-initialized. No admin row names a
// type, so applyRow leaves intType untouched, which on a fresh descriptor is 0. Rows without
// bounds likewise leave lngMinValue and lngMaxValue as they were. The names and count here must
// stay in step with the extern list in adminfields.h.
classTableFields fieldA1, fieldA2, fieldA3, fieldA4, fieldA5, fieldA6, fieldA7, fieldA8, fieldA11, fieldA12, fieldA13,
    fieldA14, fieldA15, fieldA16, fieldA17, fieldA18, fieldA19, fieldA20, fieldA21, fieldA22, fieldA23, fieldA24,
    fieldA25, fieldA26, fieldA27, fieldA28, fieldA39, fieldA40, fieldA41, fieldA42, fieldA43, fieldA44, fieldA45,
    fieldA46, fieldA47, fieldA48, fieldA49, fieldA50, fieldA51, fieldA52, fieldA53, fieldA54, fieldA55, fieldA56,
    fieldA71, fieldA72, fieldA57, fieldA58, fieldA59, fieldA60, fieldA61, fieldA62, fieldA63, fieldA64, fieldA65,
    fieldA67, fieldA68, fieldA69, fieldA70, fieldA73, fieldA74, fieldA75, fieldA76;

using namespace fieldrow;

// Each row gives, in order: the descriptor, whether the value is stored enciphered, its number
// (the registry slot, 1..1000), its code, its description, the default value, the fallback value,
// the maximum length in the database and in the field, and optional bounds. For example, A3 lands
// in slot 38 as an enciphered 16-bit number defaulting to 2 and falling back to 2, with database
// length 0, field length 2 and bounds 1 to 12. Rows are applied top to bottom; a number outside
// 1..1000 stops the build at that row and returns false, while a taken number only shows a
// message.
bool defineAdminFields() {
    // clang-format off
    const FieldRow rows[] = {
        {&fieldA2, enciphered, 24, "A2", "ADM - Enforce maximum AutoDelete", i16(1), i16(0), 0, 0},
        {&fieldA3, enciphered, 38, "A3", "ADM - Maximum AutoDelete number", i16(2), i16(2), 0, 2, bounded(1, 12)},
        {&fieldA4, enciphered, 42, "A4", "ADM - Maximum AutoDelete factor", i32(5), i32(6), 0, 0, bounded(4, 6)},
        {&fieldA5, enciphered, 55, "A5", "ADM - Enable chat", i16(1), i16(0), 0, 0},
        {&fieldA6, enciphered, 54, "A6", "ADM - Database created on", text(""), text(""), 25, 24},
        {&fieldA7, plain, 41, "A7", "ADM - Database ID", text(""), text(""), 25, 24},
        {&fieldA8, enciphered, 117, "A8", "ADM - Database name", text(""), text(""), 150, 145},
        {&fieldA11, enciphered, 103, "A11", "ADM - Database version", text("2.0.2"), text("2.0.2"), 25, 24},
        {&fieldA12, enciphered, 105, "A12", "ADM - Force all user to generate log file", i16(0), i16(0), 0, 0},
        {&fieldA13, enciphered, 40, "A13", "ADM - Gray weekends on vacation calendar", i16(1), i16(1), 0, 0},
        {&fieldA14, enciphered, 21, "A14", "ADM - Enforce minimum refresh limit", i16(1), i16(1), 0, 0},
        {&fieldA15, enciphered, 39, "A15", "ADM - Minimum refresh number", i16(1), i16(1), 0, 2, bounded(15, 12)},
        {&fieldA16, enciphered, 115, "A16", "ADM - Minimum refresh factor", i32(2), i32(2), 0, 0, bounded(1, 3)},
        {&fieldA17, enciphered, 65, "A17", "ADM - Non-workday list", text("17"), text("17"), 10, 9},
        {&fieldA18, enciphered, 62, "A18", "ADM - Enable notes", i16(1), i16(0), 0, 0},
        {&fieldA19, enciphered, 123, "A19", "ADM - Enable status change notifications", i16(1), i16(1), 0, 0},
        {&fieldA20, enciphered, 73, "A20", "ADM - User password settings", i16(0), i16(0), 0, 0},
        {&fieldA21, enciphered, 121, "A21", "ADM - Country phone format", i16(1), i16(1), 0, 0},
        {&fieldA22, enciphered, 107, "A22", "ADM - Enable phone messages", i16(1), i16(0), 0, 0},
        {&fieldA23, enciphered, 23, "A23", "ADM - Enable resource tracking", i16(1), i16(0), 0, 0},
        {&fieldA24, plain, 88, "A24", "ADM - UDP communications port", i16(15001), i16(15001), 0, 5, bounded(1025, 65535)},
        {&fieldA25, plain, 471, "A25", "ADM - TCP communications port", i16(15002), i16(15002), 0, 5, bounded(1025, 65535)},
        {&fieldA26, enciphered, 22, "A26", "ADM - Vacation approval group", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
        {&fieldA27, enciphered, 89, "A27", "ADM - Enable vacation system", i16(1), i16(0), 0, 0},
        {&fieldA28, enciphered, 71, "A28", "ADM - Vacation approval required", i16(0), i16(0), 0, 0},
        {&fieldA39, enciphered, 300, "A39", "ADM - Random response interval", i16(10), i16(10), 0, 2, bounded(3, 60)},
        {&fieldA40, enciphered, 305, "A40", "ADM - AutoUpdate vacation schedule", i16(1), i16(0), 0, 0},
        {&fieldA41, enciphered, 310, "A41", "ADM - AutoUpdate OOO schedule", i16(1), i16(0), 0, 0},
        {&fieldA42, enciphered, 354, "A42", "ADM - Enable BBS", i16(1), i16(0), 0, 0},
        {&fieldA43, enciphered, 342, "A43", "ADM - BBS posting permissions", i16(1), i16(0), 0, 0},
        {&fieldA44, enciphered, 337, "A44", "ADM - BBS scroll interval", i16(15), i16(15), 0, 2, bounded(1, 60)},
        {&fieldA45, enciphered, 331, "A45", "ADM - Encryption keys", text(""), text(""), 250, 249},
        {&fieldA46, enciphered, 357, "A46", "ADM - Enable AutoClear", i16(1), i16(0), 0, 0},
        {&fieldA47, enciphered, 364, "A47", "ADM - AutoClear number", i16(1), i16(1), 0, 2, bounded(1, 12)},
        {&fieldA48, enciphered, 379, "A48", "ADM - AutoClear factor", i32(5), i32(7), 0, 0, bounded(4, 7)},
        {&fieldA49, enciphered, 381, "A49", "ADM - AutoDelete frequency max", i16(1), i16(0), 0, 0},
        {&fieldA50, enciphered, 383, "A50", "ADM - AutoDelete frequency number max", i16(1), i16(2), 0, 2, bounded(1, 12)},
        {&fieldA51, enciphered, 385, "A51", "ADM - AutoDelete frequency factor max", i32(5), i32(6), 0, 0, bounded(4, 6)},
        {&fieldA52, enciphered, 386, "A52", "ADM - AutoClear frequency number", i16(1), i16(1), 0, 2, bounded(1, 12)},
        {&fieldA53, enciphered, 387, "A53", "ADM - AutoClear frequency factor", i32(4), i32(5), 0, 0, bounded(4, 6)},
        {&fieldA54, enciphered, 389, "A54", "ADM - AutoClear last occured", text(""), text("01/01/2000"), 50, 49},
        {&fieldA55, enciphered, 392, "A55", "ADM - Enable sync computer time", i16(0), i16(0), 0, 0},
        {&fieldA56, enciphered, 393, "A56", "ADM - Sync computer time with computer x", text(""), text(""), 50, 45},
        {&fieldA71, enciphered, 480, "A71", "ADM - Sync computer time frequency number", i16(1), i16(1), 0, 0, bounded(1, 1)},
        {&fieldA72, enciphered, 481, "A72", "ADM - Sync computer time frequency factor", i32(4), i32(4), 0, 0, bounded(2, 7)},
        {&fieldA57, enciphered, 394, "A57", "ADM - Display user idle time", i16(0), i16(0), 0, 0},
        {&fieldA58, enciphered, 395, "A58", "ADM - Maximum status change notifications", i16(100), i16(0), 0, 3, bounded(1, 999)},
        {&fieldA59, enciphered, 396, "A59", "ADM - Allow static notifications", i16(0), i16(0), 0, 0},
        {&fieldA60, enciphered, 399, "A60", "ADM - Force splash screen", i16(1), i16(0), 0, 0},
        {&fieldA61, enciphered, 376, "A61", "ADM - Splash screen duration", i16(3), i16(3), 0, 2, bounded(0, 10)},
        {&fieldA62, enciphered, 353, "A62", "ADM - AD mode", i32(1), i32(0), 0, 0},
        {&fieldA63, enciphered, 359, "A63", "ADM - DB password", text(""), text(""), 50, 45},
        {&fieldA64, enciphered, 361, "A64", "ADM - Lock path controls in user preferences", i16(0), i16(0), 0, 0},
        {&fieldA65, enciphered, 458, "A65", "ADM - DB current date", text(""), text("01/01/2000"), 50, 45},
        {&fieldA67, plain, 460, "A67", "ADM - Display DB size warning at x bytes", i32(50000), i32(50000), 8, 7, bounded(1000, 1000000)},
        {&fieldA68, enciphered, 461, "A68", "ADM - Display DB size warning", i16(0), i16(0), 0, 0},
        {&fieldA69, enciphered, 465, "A69", "ADM - Allow 'change default user' menu option", i16(1), i16(0), 0, 0},
        {&fieldA70, enciphered, 475, "A70", "ADM - Minimum desktop client version", text("2.0.1"), text("2.0.1"), 25, 24},
        {&fieldA73, enciphered, 482, "A73", "ADM - Minimum PocketPC client version", text("0.0.0"), text("0.0.0"), 25, 24},
        {&fieldA74, enciphered, 490, "A74", "ADM - Enable 'Send Email To...' option", i16(1), i16(1), 0, 0},
        {&fieldA75, enciphered, 491, "A75", "ADM - Permission level for <No User>", i32(0), i32(0), 0, 0},
        {&fieldA76, enciphered, 492, "A76", "ADM - Allow <No User> login", i16(0), i16(0), 0, 0},
    };
    // clang-format on
    return buildFields(rows);
}
