/*
 * Builds the descriptors of three tables, employees (E), group names (G) and group members (M),
 * each through its own function that passes a table of rows to buildFields. Each function applies
 * and registers only its own rows, so a failure in one table does not stop the others' calls.
 * Employee rows, unlike the group rows, name an intType: numberType (3) for numeric columns and
 * textType (8) for text.
 */
#include "dictionary/employeefields.h"

#include "dictionary/constants.h"
#include "dictionary/fieldbuilder.h"

// The record id columns (E3, G1, G3, M1, M2) take their lengths from glngIDLengthDB and
// glngIDLengthField, whose values are copied when the rows are built. A later change to those
// constants therefore does not reach these descriptors.
classTableFields fieldE1, fieldE2, fieldE3, fieldE4, fieldE5, fieldE6, fieldE7, fieldE8, fieldE9, fieldE10, fieldE11,
    fieldE12, fieldE13, fieldE14, fieldE15, fieldE16, fieldE17, fieldE18, fieldE19, fieldE20, fieldE21, fieldE22,
    fieldE23, fieldE24, fieldE25, fieldG1, fieldG2, fieldG3, fieldG4, fieldM1, fieldM2;

using namespace fieldrow;

// Each employee row adds, after the bounds, the type that applyRow copies into intType; rows
// without limits pass unbounded so the type can follow. For example, E20 becomes a plain 16-bit
// number in slot 415 defaulting to 2, limited to 1..12, with intType 3. E2 becomes text in slot 43
// with lengths 50 and 45 and intType 8. Only E15 is stored enciphered.
bool defineEmployeeFields() {
    // clang-format off
    const FieldRow rows[] = {
        {&fieldE1, plain, 85, "E1", "EMP - Admin status", i16(0), i16(0), 0, 0, unbounded, numberType},
        {&fieldE2, plain, 43, "E2", "EMP - Back at", text(""), text(""), 50, 45, unbounded, textType},
        {&fieldE3, plain, 116, "E3", "EMP - Employee ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField, unbounded, numberType},
        {&fieldE4, plain, 106, "E4", "EMP - Enable password", i16(0), i16(0), 0, 0, unbounded, numberType},
        {&fieldE5, plain, 101, "E5", "EMP - Extension", text(""), text(""), 20, 15, unbounded, textType},
        {&fieldE6, plain, 104, "E6", "EMP - Name (First Last)", text(""), text(""), 250, 245, unbounded, textType},
        {&fieldE7, plain, 20, "E7", "EMP - Name (First)", text(""), text(""), 125, 120, unbounded, textType},
        {&fieldE8, plain, 87, "E8", "EMP - Initials", text(""), text(""), 15, 10, unbounded, textType},
        {&fieldE9, plain, 108, "E9", "EMP - Name (Last, First)", text(""), text(""), 250, 245, unbounded, textType},
        {&fieldE10, plain, 90, "E10", "EMP - Name (Last)", text(""), text(""), 125, 120, unbounded, textType},
        {&fieldE11, plain, 57, "E11", "EMP - Memo field", text(""), text(""), 250, 245, unbounded, textType},
        {&fieldE12, plain, 53, "E12", "EMP - Middle initial", text(""), text(""), 6, 1, unbounded, textType},
        {&fieldE13, plain, 74, "E13", "EMP - Current status", text(""), text(""), 30, 25, unbounded, textType},
        {&fieldE14, plain, 37, "E14", "EMP - Time till", text(""), text(""), 1, 45, unbounded, textType},
        {&fieldE15, enciphered, 102, "E15", "EMP - User password", text(""), text(""), 50, 45, unbounded, textType},
        {&fieldE16, plain, 333, "E16", "EMP - Stealth mode", i16(0), i16(0), 0, 0, unbounded, numberType},
        {&fieldE17, plain, 351, "E17", "EMP - User profile", text(""), text(""), 250, 249, unbounded, textType},
        {&fieldE18, plain, 450, "E18", "EMP - Created on", text(""), text("01/01/2000"), 50, 45, unbounded, textType},
        {&fieldE19, plain, 414, "E19", "EMP - Enable AutoDelete", i16(1), i16(0), 0, 0, unbounded, numberType},
        {&fieldE20, plain, 415, "E20", "EMP - AutoDelete number", i16(2), i16(2), 0, 2, bounded(1, 12), numberType},
        {&fieldE21, plain, 417, "E21", "EMP - AutoDelete factor", i32(5), i32(6), 0, 0, bounded(4, 6), numberType},
        {&fieldE22, plain, 416, "E22", "EMP - AutoDelete frequency number", i16(1), i16(1), 0, 2, bounded(1, 12), numberType},
        {&fieldE23, plain, 418, "E23", "EMP - AutoDelete frequency factor", i32(4), i32(5), 0, 0, bounded(4, 6), numberType},
        {&fieldE24, plain, 419, "E24", "EMP - AutoDelete last occured", text(""), text("01/01/2000"), 50, 49, unbounded, textType},
        {&fieldE25, plain, 489, "E25", "EMP - Email Address", text(""), text(""), 250, 245, unbounded, textType},
    };
    // clang-format on
    return buildFields(rows);
}

// Group rows give no type or bounds, so those values on the descriptors stay as they were. G1 and
// G3 are record ids that default and fall back to -1.
bool defineGroupNameFields() {
    // clang-format off
    const FieldRow rows[] = {
        {&fieldG1, plain, 25, "G1", "GNM - Group ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
        {&fieldG2, plain, 91, "G2", "GNM - Group name", text(""), text(""), 125, 120},
        {&fieldG3, plain, 17, "G3", "GNM - Owner ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
        {&fieldG4, plain, 451, "G4", "GNM - Created on", text(""), text("01/01/2000"), 50, 45},
    };
    // clang-format on
    return buildFields(rows);
}

// Both columns are record-id lengths that default and fall back to -1.
bool defineGroupMemberFields() {
    // clang-format off
    const FieldRow rows[] = {
        {&fieldM1, plain, 86, "M1", "GMB - Employee ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
        {&fieldM2, plain, 64, "M2", "GMB - Group ID", i16(-1), i16(-1), glngIDLengthDB, glngIDLengthField},
    };
    // clang-format on
    return buildFields(rows);
}
