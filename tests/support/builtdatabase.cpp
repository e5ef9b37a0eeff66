/*
 * Builds a database file for tests the way a new one is made: an empty file, the tables created in
 * a fixed letter order, then optionally one settings row inserted into table A. The tables are
 * built once into a temporary template, and each BuiltDatabase copies that file to its own path.
 * After that, execute, cell and columns each open a Connection of their own to the file. Each
 * turns any exception into false or an empty result.
 */
#include "support/builtdatabase.h"

#include "db/schema.h"
#include "db/sqlvalues.h"
#include "dictionary/fields.h"
#include "dictionary/gobjFieldsByID.h"
#include "dictionary/tables.h"
#include "platform/connection.h"
#include "support/dictionaryfixture.h"
#include "support/sqlitefixture.h"

#include <QFile>
#include <QRegularExpression>
#include <exception>

namespace {

// The SQL literal for one settings column. The six identity fields take the row's texts and A62
// takes its mode as a number. Any other column takes the field's dictionary default, coded as text
// when the default is text and bare otherwise.
QString valueFor(const classTableFields& field, const SettingsRow& row) {
    const QList<std::pair<const classTableFields*, QString>> texts = {
        {&fieldA7, row.databaseID},        {&fieldA8, row.name},
        {&fieldA6, row.created},           {&fieldA11, row.version},
        {&fieldA70, row.minClientVersion}, {&fieldA63, row.dbPassword},
    };
    // Matched by descriptor address, so only these exact descriptors take values from the row.
    for (const auto& [f, text] : texts)
        if (f == &field)
            return sqlText(field, text);
    if (&field == &fieldA62)
        return sqlNumber(field, row.mode);
    if (field.varDefaultValue.isText())
        return sqlText(field, field.varDefaultValue.text());
    return sqlBare(field, field.varDefaultValue);
}

} // namespace

QString settingsRowInsert(const SettingsRow& row) {
    // Only registry names made of A and digits, such as A7, are taken as this table's columns.
    static const QRegularExpression settingsColumn(QStringLiteral("^A\\d+$"));
    QStringList columns;
    QStringList values;
    // Walks the slots in id order, so columns and values stay paired and follow field id; empty
    // slots are skipped.
    for (qint32 n = 1; n <= FieldRegistry::kSlots; ++n) {
        const classTableFields* field = gobjFieldsByID.find(n);
        if (!field || !settingsColumn.match(field->strName).hasMatch())
            continue;
        columns << field->strName;
        values << valueFor(*field, row);
    }
    return "INSERT INTO " + tableA.strName + " (" + columns.join(", ") + ") VALUES (" + values.join(", ") + ")";
}

QStringList newDatabaseTableOrder() {
    return {"A", "E", "M", "G", "H", "L", "N", "O", "P", "V", "W", "R", "C", "B"};
}

namespace {

// Stops at the first table that fails; the caller then gets no template path.
bool createTables(const QString& path) {
    if (!createEmptyDatabase(path))
        return false;
    for (const QString& letter : newDatabaseTableOrder())
        if (!createTable(letter, path))
            return false;
    return true;
}

// The tables are built once per test program (each of their statements opens the file anew, which takes a
// while) and copied for every further file.
const QString& tablesTemplate() {
    static QTemporaryDir folder;
    // Evaluated on the first call only; if the folder or any table fails, the path stays empty for
    // the rest of the program and every build returns false.
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("tables.dat"));
        return folder.isValid() && createTables(file) ? file : QString();
    }();
    return path;
}

} // namespace

// The dictionary must exist before the tables are created and before settingsRowInsert looks up
// descriptors.
bool BuiltDatabase::build(const SettingsRow* row) {
    buildDictionaryOnce();
    const QString& tables = tablesTemplate();
    // QFile::copy refuses to overwrite an existing file, so a second build on the same object
    // returns false here.
    if (!dir.isValid() || tables.isEmpty() || !QFile::copy(tables, path))
        return false;
    // A null row means tables only; otherwise the result is whether the insert ran.
    return !row || execute({settingsRowInsert(*row)});
}

// An exception from opening or from any statement stops there and yields false.
bool BuiltDatabase::execute(const QStringList& jetStatements) const {
    try {
        Connection file;
        file.open(path);
        for (const QString& statement : jetStatements)
            file.execute(statement);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The value is returned as the connection gives it, without decoding by field; an empty result and
// a failure both give "".
QString BuiltDatabase::cell(const QString& jetQuery) const {
    try {
        Connection file;
        file.open(path);
        const auto rows = file.query(jetQuery);
        return rows->rowCount > 0 ? rows->value(0, 0).toString() : QString();
    } catch (const std::exception&) {
        return QString();
    }
}

QStringList BuiltDatabase::columns(const QString& table) const {
    try {
        Connection file;
        file.open(path);
        const auto rows = file.query("SELECT name FROM pragma_table_info('" + table + "')");
        QStringList names;
        for (qsizetype r = 0; r < rows->rowCount; ++r)
            names << rows->value(r, 0).toString();
        return names;
    } catch (const std::exception&) {
        return {};
    }
}
