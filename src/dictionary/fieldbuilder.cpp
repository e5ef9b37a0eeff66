/*
 * Turns rows of field values into filled, registered descriptors: buildFields walks the rows in
 * order, applyRow copies each row onto its descriptor, and registerField files it in
 * gobjFieldsByID by number.
 */
#include "dictionary/fieldbuilder.h"

#include "dictionary/gobjFieldsByID.h"
#include "util/trap.h"

namespace {

// The lets of one descriptor, in the builders' fixed order.
void applyRow(const FieldRow& row) {
    classTableFields& f = *row.field;
    f.bolEncrypted = row.encrypted;
    f.lngID = row.id;
    f.strName = QString::fromLatin1(row.code);
    f.strDescription = QString::fromLatin1(row.description);
    f.strHelpBox = QString::fromLatin1(row.helpBox);
    f.varDefaultValue = row.defaultValue;
    f.varErrorValue = row.errorValue;
    f.lngMaxLengthDB = row.maxLengthDB;
    f.lngMaxLengthField = row.maxLengthField;
    // Bounds are copied only when the row sets them; otherwise the earlier values stay.
    if (row.bounds.set) {
        f.lngMinValue = row.bounds.min;
        f.lngMaxValue = row.bounds.max;
    }
    f.lngEncryptCode = 0;
    // A type of 0 means none was given, so intType keeps its earlier value.
    if (row.type != 0)
        f.intType = row.type;
}

} // namespace

bool buildFields(std::span<const FieldRow> rows) {
    return trapped("buildFields", false, [&] {
        for (const FieldRow& row : rows) {
            applyRow(row);
            registerField(*row.field);
        }
        return true;
    });
}
