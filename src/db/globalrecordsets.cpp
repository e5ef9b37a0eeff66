#include "db/globalrecordsets.h"

#include <QStringList>

Connection gcnDatabase;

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

QStringList numbered(const QString& letter, int first, int last) {
    QStringList codes;
    for (int n = first; n <= last; ++n)
        codes << letter + QString::number(n);
    return codes;
}

struct EmptyShape {
    Recordset* recordset;
    QStringList columns;
};

// The recordsets in the order they are reset, each with its columns in the order they are appended.
QList<EmptyShape> emptyShapes() {
    return {
        {&grsAdmin, {"A2",  "A3",  "A4",  "A5",  "A6",  "A7",  "A8",  "A11", "A12", "A13", "A14", "A15", "A16",
                     "A18", "A19", "A20", "A21", "A22", "A23", "A24", "A26", "A27", "A28", "A17", "A39", "A40",
                     "A41", "A42", "A43", "A44", "A45", "A46", "A48", "A47", "A49", "A50", "A51", "A52", "A53",
                     "A54", "A1",  "A55", "A56", "A57", "A58", "A59", "A25", "A60", "A61", "A62", "A63", "A64",
                     "A65", "A67", "A68", "A69", "A70", "A72", "A71", "A73", "A75", "A76", "A74"}},
        {&grsGroupNames, numbered("G", 1, 4)},
        {&grsUsersByGroup, QStringList{"G2"} + numbered("E", 1, 25)},
        {&grsNotes, numbered("N", 1, 8)},
        {&grsPhoneMessages, numbered("P", 1, 20) + QStringList{"P23", "P21", "P22"}},
        {&grsVacationRequests, numbered("V", 1, 11)},
        {&grsVacationSchedules, QStringList{"W10"} + numbered("W", 1, 9)},
        {&grsHolidays, numbered("H", 1, 5)},
        {&grsBulletinBoard, {"B4", "B2", "B5", "B6", "B3", "B7", "B8", "B1"}},
    };
}

} // namespace

void resetGlobalRecordsets() {
    try {
        for (const EmptyShape& shape : emptyShapes()) {
            Recordset& rs = *shape.recordset;
            if (rs.state() != Recordset::adStateClosed)
                rs.close();
            for (qint32 i = rs.fieldCount() - 1; i >= 0; --i)
                rs.deleteField(i);
            for (const QString& column : shape.columns)
                rs.appendField(column, Recordset::adChar, 1);
            rs.open();
        }
    } catch (const std::exception&) {
    }
}
