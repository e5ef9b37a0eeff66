/*
 * Creates a new shared database file. It clears the way at the path, copies a template resource
 * there, creates the tables in a fixed order and inserts one settings row, which it assembles from
 * a list of columns. Each column takes its dictionary field's default, or a value from the user's
 * choice, a fresh random id or key list, today's date or a fixed version text. Every failure after
 * the template is copied removes the file; a file found in use is left as it is.
 */
#include "setup/newdatabase.h"

#include "db/runners.h"
#include "db/schema.h"
#include "db/sqlvalues.h"
#include "db/tableremoval.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "setup/extractresource.h"
#include "setup/fileinuse.h"
#include "util/trap.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

namespace {

// Digits and capital letters, each drawn without bias from the system's cryptographic source.
QString secretText(qint32 length) {
    // Thirty-six characters; bounded(36) gives each index 0 to 35 with equal chance.
    static const QString alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QString text;
    text.reserve(length);
    for (qint32 i = 0; i < length; ++i)
        text += alphabet.at(QRandomGenerator::system()->bounded(static_cast<int>(alphabet.size())));
    return text;
}

// Where a column's value comes from; every other column takes its field's default.
enum class Source { Default, Feature, DatabaseID, Name, Today, Version, MinClientVersion, KeyList };

struct Column {
    // The dictionary field supplies both the column name and how its value is coded.
    const classTableFields* field;
    Source source = Source::Default;
    // Read only when source is Feature: a pointer to the NewDatabaseChoice member holding that
    // feature's 1 or 0.
    qint32 NewDatabaseChoice::*feature = nullptr;
};

// The columns of the settings row in the order of the INSERT.
QList<Column> settingsColumns() {
    using C = NewDatabaseChoice;
    // Builds a Feature column, so that columnValue reads the value through choice.*member.
    const auto feature = [](const classTableFields& f, qint32 C::*member) {
        return Column{&f, Source::Feature, member};
    };
    // Names and values come from this one list in a single loop, so they cannot fall out of step.
    // A new column needs only one entry here, with Default unless its value comes from elsewhere.
    return {
        {&fieldA26},
        {&fieldA13},
        {&fieldA28},
        feature(fieldA5, &C::intChat),
        feature(fieldA18, &C::intNotes),
        feature(fieldA27, &C::intVacationSystem),
        feature(fieldA23, &C::intResourceTracking),
        feature(fieldA22, &C::intPhoneMessages),
        {&fieldA12},
        {&fieldA15},
        {&fieldA16},
        {&fieldA14},
        {&fieldA7, Source::DatabaseID},
        {&fieldA8, Source::Name},
        {&fieldA6, Source::Today},
        {&fieldA24},
        {&fieldA11, Source::Version},
        {&fieldA20},
        {&fieldA21},
        {&fieldA3},
        {&fieldA4},
        {&fieldA2},
        {&fieldA17},
        {&fieldA19},
        {&fieldA40},
        {&fieldA41},
        {&fieldA39},
        feature(fieldA42, &C::intBulletinBoard),
        {&fieldA43},
        {&fieldA44},
        {&fieldA45, Source::KeyList},
        {&fieldA46},
        {&fieldA48},
        {&fieldA47},
        {&fieldA49},
        {&fieldA50},
        {&fieldA51},
        {&fieldA52},
        {&fieldA53},
        {&fieldA54},
        {&fieldA1},
        {&fieldA55},
        {&fieldA56},
        {&fieldA57},
        {&fieldA25},
        {&fieldA58},
        {&fieldA59},
        {&fieldA60},
        {&fieldA61},
        {&fieldA62},
        {&fieldA63},
        {&fieldA65},
        {&fieldA67},
        {&fieldA68},
        {&fieldA69},
        {&fieldA70, Source::MinClientVersion},
        {&fieldA72},
        {&fieldA71},
        {&fieldA64},
        {&fieldA76},
        {&fieldA75},
        {&fieldA74},
        {&fieldA73},
    };
}

QString columnValue(const Column& column, const NewDatabaseChoice& choice, const QString& strDatabaseID,
                    const QString& strKeyList) {
    const classTableFields& field = *column.field;
    // Every source except Default returns here, coded for its own field; Default falls through to
    // the field's dictionary default.
    switch (column.source) {
    case Source::Feature:
        return sqlNumber(field, choice.*column.feature);
    case Source::DatabaseID:
        return sqlText(field, strDatabaseID);
    case Source::Name:
        return sqlText(field, choice.strName);
    case Source::Today:
        return sqlText(field, datetext::date(today()));
    case Source::Version:
        return sqlText(field, QStringLiteral("2.0.2"));
    case Source::MinClientVersion:
        return sqlText(field, QStringLiteral("2.0.1"));
    case Source::KeyList:
        return sqlText(field, strKeyList);
    case Source::Default:
        break;
    }
    // A text default is coded as text; any other default is passed to sqlBare as it stands.
    if (field.varDefaultValue.isText())
        return sqlText(field, field.varDefaultValue.text());
    return sqlBare(field, field.varDefaultValue);
}

// The fourteen tables in the order a new database creates them.
const QList<const TableDescriptor*>& newDatabaseTables() {
    // Built once on first use and shared by every later call.
    static const QList<const TableDescriptor*> tables = {&tableA, &tableE, &tableM, &tableG, &tableH, &tableL, &tableN,
                                                         &tableO, &tableP, &tableV, &tableW, &tableR, &tableC, &tableB};
    return tables;
}

// The tables and the settings row in a copy of the template.
bool fillFile(const QString& strPath, const NewDatabaseChoice& choice) {
    bool created = true;
    // createTable runs before the && is checked, so every table is attempted even after one fails.
    // For example, if the second of the fourteen fails, the other twelve are still tried and
    // created ends false.
    for (const TableDescriptor* table : newDatabaseTables())
        created = createTable(table->strName, strPath) && created;
    if (!created)
        return false;
    // Each new file gets its own id and key list, generated here rather than taken from the
    // caller.
    const QString row = buildNewSettingsRow(choice, newDatabaseID(), newKeyList());
    // Zero-length fields are allowed only after the settings row went in.
    return executeSQLOnFile(row, strPath) && allowZeroLengthFields(strPath);
}

} // namespace

QString newDatabaseID() {
    return secretText(24);
}

QString newKeyList() {
    return secretText(240);
}

QString buildNewSettingsRow(const NewDatabaseChoice& choice, const QString& strDatabaseID, const QString& strKeyList) {
    QStringList columns;
    QStringList values;
    // Both lists grow in the same loop, so the n-th name pairs with the n-th value.
    for (const Column& column : settingsColumns()) {
        columns << column.field->strName;
        values << columnValue(column, choice, strDatabaseID, strKeyList);
    }
    // The result has the form "INSERT INTO <table> (a, b, ...) VALUES (x, y, ...) ".
    return QStringLiteral("INSERT INTO ") + tableA.strName + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + values.join(QStringLiteral(", ")) + QStringLiteral(") ");
}

bool createNewDatabase(const QString& strPath, const NewDatabaseChoice& choice) {
    // An earlier file is replaced only when no client works on it and it can be removed: the template is never
    // written over an old file, and a refused file stays as it was.
    if (QFile::exists(strPath) && (databaseFileInUse(strPath) || !QFile::remove(strPath)))
        return false;
    // extractResourceToFile creates the file exclusively and removes its own partial file. So a
    // failure here returns without removing anything, and a file that appeared after the removal
    // above is not deleted.
    if (extractResourceToFile(101, QStringLiteral("CUSTOM"), strPath) != 0)
        return false;
    // The fill runs inside trapped because buildNewSettingsRow throws when a value cannot be
    // coded. Whatever the cause, a false result removes the half-made file, so no file without
    // tables or settings row is left behind.
    const bool filled = trapped("createNewDatabase", false, [&] { return fillFile(strPath, choice); });
    if (!filled)
        QFile::remove(strPath);
    return filled;
}
