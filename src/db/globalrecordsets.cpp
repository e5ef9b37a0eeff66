/*
 * Defines the shared connection and the nine shared recordsets, and gives each recordset an
 * offline shape. Each one is closed if open, stripped of its columns, rebuilt with one-character
 * text columns named after its table's fields, then opened with no connection so it holds no row.
 * The shape list fixes both which recordsets are reset and the order of their columns.
 */
#include "db/globalrecordsets.h"

#include "dictionary/fields.h"
#include "util/trap.h"

// Allocated and never deleted, so its destructor never runs at process exit.
Connection& gcnDatabase = *new Connection;

Recordset grsAdmin;
Recordset grsGroupNames;
Recordset grsUsersByGroup;
Recordset grsNotes;
Recordset grsPhoneMessages;
Recordset grsVacationRequests;
Recordset grsVacationSchedules;
Recordset grsHolidays;
Recordset grsBulletinBoard;

namespace {

// Pairs a shared recordset with the fields whose names become its offline columns.
struct EmptyShape {
    Recordset* recordset;
    QList<const classTableFields*> columns;
};

// The recordsets in the order they are reset, each with its columns in the order they are appended.
QList<EmptyShape> emptyShapes() {
    // The grsUsersByGroup list follows the online select of setGlobalRecordsets: G2 first, then
    // the E fields, then G3. Some other lists are not in field-number order, for example A17 after
    // A28, W10 first and B4 first.
    return {
        {&grsAdmin,
         {&fieldA2,  &fieldA3,  &fieldA4,  &fieldA5,  &fieldA6,  &fieldA7,  &fieldA8,  &fieldA11, &fieldA12,
          &fieldA13, &fieldA14, &fieldA15, &fieldA16, &fieldA18, &fieldA19, &fieldA20, &fieldA21, &fieldA22,
          &fieldA23, &fieldA24, &fieldA26, &fieldA27, &fieldA28, &fieldA17, &fieldA39, &fieldA40, &fieldA41,
          &fieldA42, &fieldA43, &fieldA44, &fieldA45, &fieldA46, &fieldA48, &fieldA47, &fieldA49, &fieldA50,
          &fieldA51, &fieldA52, &fieldA53, &fieldA54, &fieldA1,  &fieldA55, &fieldA56, &fieldA57, &fieldA58,
          &fieldA59, &fieldA25, &fieldA60, &fieldA61, &fieldA62, &fieldA63, &fieldA64, &fieldA65, &fieldA67,
          &fieldA68, &fieldA69, &fieldA70, &fieldA72, &fieldA71, &fieldA73, &fieldA75, &fieldA76, &fieldA74}},
        {&grsGroupNames, {&fieldG1, &fieldG2, &fieldG3, &fieldG4}},
        {&grsUsersByGroup,
         {&fieldG2,  &fieldE1,  &fieldE2,  &fieldE3,  &fieldE4,  &fieldE5,  &fieldE6,  &fieldE7,  &fieldE8,
          &fieldE9,  &fieldE10, &fieldE11, &fieldE12, &fieldE13, &fieldE14, &fieldE15, &fieldE16, &fieldE17,
          &fieldE18, &fieldE19, &fieldE20, &fieldE21, &fieldE22, &fieldE23, &fieldE24, &fieldE25, &fieldG3}},
        {&grsNotes, {&fieldN1, &fieldN2, &fieldN3, &fieldN4, &fieldN5, &fieldN6, &fieldN7, &fieldN8}},
        {&grsPhoneMessages, {&fieldP1,  &fieldP2,  &fieldP3,  &fieldP4,  &fieldP5,  &fieldP6,  &fieldP7,  &fieldP8,
                             &fieldP9,  &fieldP10, &fieldP11, &fieldP12, &fieldP13, &fieldP14, &fieldP15, &fieldP16,
                             &fieldP17, &fieldP18, &fieldP19, &fieldP20, &fieldP23, &fieldP21, &fieldP22}},
        {&grsVacationRequests,
         {&fieldV1, &fieldV2, &fieldV3, &fieldV4, &fieldV5, &fieldV6, &fieldV7, &fieldV8, &fieldV9, &fieldV10,
          &fieldV11}},
        {&grsVacationSchedules,
         {&fieldW10, &fieldW1, &fieldW2, &fieldW3, &fieldW4, &fieldW5, &fieldW6, &fieldW7, &fieldW8, &fieldW9}},
        {&grsHolidays, {&fieldH1, &fieldH2, &fieldH3, &fieldH4, &fieldH5}},
        {&grsBulletinBoard, {&fieldB4, &fieldB2, &fieldB5, &fieldB6, &fieldB3, &fieldB7, &fieldB8, &fieldB1}},
    };
}

} // namespace

void resetGlobalRecordsets() {
    trapped("resetGlobalRecordsets", [] {
        for (const EmptyShape& shape : emptyShapes()) {
            Recordset& rs = *shape.recordset;
            if (rs.state() != Recordset::adStateClosed)
                rs.close();
            // Deleted from the last index down, so each index still names a column while the count
            // shrinks.
            for (qint32 i = rs.fieldCount() - 1; i >= 0; --i)
                rs.deleteField(i);
            for (const classTableFields* column : shape.columns)
                rs.appendField(column->strName, Recordset::adChar, 1);
            // Opened with no connection or statement, so it counts as open and holds no row.
            rs.open();
        }
    });
}
