/*
 * Fills the fourteen table descriptors with a one-letter name, an id from 1 to 14 in call order
 * and a description. defineTables must run before anything reads them, since the globals hold only
 * default values until then.
 */
#include "dictionary/tables.h"

TableDescriptor tableA, tableE, tableM, tableG, tableH, tableL, tableN, tableO, tableP, tableV, tableW, tableR, tableC,
    tableB;

namespace {

// Writes only these three members, reading both texts as Latin-1; any other member keeps its
// value.
void define(TableDescriptor& table, const char* name, qint32 id, const char* description) {
    table.strName = QString::fromLatin1(name);
    table.lngID = id;
    table.strDescription = QString::fromLatin1(description);
}

} // namespace

void defineTables() {
    define(tableA, "A", 1, "ADM - Administrative Settings");
    define(tableE, "E", 2, "EMP - Employees");
    define(tableM, "M", 3, "GMB - Group Members");
    define(tableG, "G", 4, "GNM - Group Names");
    define(tableH, "H", 5, "HSC - Holiday Schedules");
    define(tableL, "L", 6, "MLT - Memo Lists");
    define(tableN, "N", 7, "NTS - Notes");
    define(tableO, "O", 8, "OOO - Out Of Office Schedules");
    define(tableP, "P", 9, "PMG - Phone Messages");
    define(tableV, "V", 10, "VRQ - Vacation Requests");
    define(tableW, "W", 11, "VSC - Vacation Schedules");
    define(tableR, "R", 12, "RES - Resources");
    define(tableC, "C", 13, "RSC - Resource Schedules");
    define(tableB, "B", 14, "BBS - Bulletin Board Messages");
}
