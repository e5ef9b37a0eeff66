/*
 * Fixes each table's column order and types and turns them into DDL. A table gets a CREATE TABLE
 * of its created columns, then one ALTER TABLE ADD COLUMN per added column. It also gets a
 * recipient index for N, P and V, and a seed row for G and B. Names and text widths come from the
 * descriptors. createTable builds every statement before running any, then runs them in that order
 * on the file. The first failure ends it with false and leaves the earlier statements done.
 */
#include "db/schema.h"

#include "db/recipientindexes.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/constants.h"
#include "dictionary/fields.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "util/trap.h"

#include <QStringList>
#include <vector>

namespace {

struct Column {
    const classTableFields* field;
    ColumnType type;
};

// Only tableA lists added columns; every other table has all its columns in the CREATE statement.
struct TableSchema {
    const TableDescriptor* table;
    std::vector<Column> created; // in the CREATE statement
    std::vector<Column> added;   // one ALTER TABLE statement each, after it
};

// Short aliases keep the table rows below readable.
constexpr ColumnType INT = ColumnType::Int;
constexpr ColumnType TEXT = ColumnType::Text;
constexpr ColumnType MEMO = ColumnType::Memo;
constexpr ColumnType IDENTITY = ColumnType::Identity;

// The tables in the order in which a letter is matched. The column order and types are fixed here; the
// descriptors give names and widths.
// clang-format off
const std::vector<TableSchema>& schemas() {
    // A function-local static, built once on first use.
    static const std::vector<TableSchema> all = {
        {&tableA,
         {{&fieldA2, INT}, {&fieldA3, INT}, {&fieldA4, INT}, {&fieldA5, INT}, {&fieldA23, INT}, {&fieldA6, TEXT},
          {&fieldA7, TEXT}, {&fieldA11, TEXT}, {&fieldA20, INT}, {&fieldA12, INT}},
         {{&fieldA42, INT}, {&fieldA43, INT}, {&fieldA44, INT}, {&fieldA45, TEXT}, {&fieldA46, INT}, {&fieldA48, INT},
          {&fieldA47, INT}, {&fieldA49, INT}, {&fieldA50, INT}, {&fieldA51, INT}, {&fieldA52, INT}, {&fieldA53, INT},
          {&fieldA54, TEXT}, {&fieldA1, MEMO}, {&fieldA55, INT}, {&fieldA56, TEXT}, {&fieldA57, INT}, {&fieldA13, INT},
          {&fieldA14, INT}, {&fieldA15, INT}, {&fieldA16, INT}, {&fieldA18, INT}, {&fieldA21, INT}, {&fieldA22, INT},
          {&fieldA24, INT}, {&fieldA26, INT}, {&fieldA27, INT}, {&fieldA28, INT}, {&fieldA19, INT}, {&fieldA8, TEXT},
          {&fieldA17, TEXT}, {&fieldA40, INT}, {&fieldA41, INT}, {&fieldA39, INT}, {&fieldA25, INT}, {&fieldA58, INT},
          {&fieldA59, INT}, {&fieldA60, INT}, {&fieldA61, INT}, {&fieldA62, INT}, {&fieldA67, INT}, {&fieldA68, INT},
          {&fieldA65, TEXT}, {&fieldA63, TEXT}, {&fieldA64, INT}, {&fieldA70, TEXT}, {&fieldA72, INT}, {&fieldA71, INT},
          {&fieldA69, INT}, {&fieldA76, INT}, {&fieldA74, INT}, {&fieldA75, INT}, {&fieldA73, TEXT}}},
        {&tableE,
         {{&fieldE1, INT}, {&fieldE2, TEXT}, {&fieldE3, IDENTITY}, {&fieldE4, INT}, {&fieldE5, TEXT}, {&fieldE6, TEXT},
          {&fieldE7, TEXT}, {&fieldE8, TEXT}, {&fieldE9, TEXT}, {&fieldE10, TEXT}, {&fieldE11, TEXT},
          {&fieldE12, TEXT}, {&fieldE13, TEXT}, {&fieldE14, TEXT}, {&fieldE15, TEXT}, {&fieldE17, TEXT},
          {&fieldE18, TEXT}, {&fieldE16, INT}, {&fieldE24, TEXT}, {&fieldE19, INT}, {&fieldE21, INT}, {&fieldE23, INT},
          {&fieldE22, INT}, {&fieldE25, TEXT}, {&fieldE20, INT}},
         {}},
        {&tableM, {{&fieldM1, INT}, {&fieldM2, INT}}, {}},
        {&tableG, {{&fieldG1, IDENTITY}, {&fieldG2, TEXT}, {&fieldG4, TEXT}, {&fieldG3, INT}}, {}},
        {&tableH, {{&fieldH1, TEXT}, {&fieldH2, IDENTITY}, {&fieldH3, TEXT}, {&fieldH5, TEXT}, {&fieldH4, TEXT}}, {}},
        {&tableL, {{&fieldL1, TEXT}, {&fieldL2, TEXT}, {&fieldL3, INT}, {&fieldL5, TEXT}, {&fieldL4, INT}}, {}},
        {&tableN,
         {{&fieldN1, TEXT}, {&fieldN2, INT}, {&fieldN3, IDENTITY}, {&fieldN4, MEMO}, {&fieldN5, INT}, {&fieldN6, TEXT},
          {&fieldN7, TEXT}, {&fieldN8, INT}},
         {}},
        {&tableO,
         {{&fieldO1, TEXT}, {&fieldO2, IDENTITY}, {&fieldO3, TEXT}, {&fieldO4, INT}, {&fieldO5, TEXT}, {&fieldO7, INT},
          {&fieldO8, INT}, {&field09, TEXT}, {&field010, INT}, {&field011, TEXT}, {&field012, TEXT}, {&field013, TEXT},
          {&fieldO6, INT}},
         {}},
        {&tableP,
         {{&fieldP1, TEXT}, {&fieldP2, TEXT}, {&fieldP3, INT}, {&fieldP4, INT}, {&fieldP5, INT}, {&fieldP6, INT},
          {&fieldP7, INT}, {&fieldP8, INT}, {&fieldP9, INT}, {&fieldP10, INT}, {&fieldP11, TEXT}, {&fieldP12, TEXT},
          {&fieldP13, INT}, {&fieldP14, TEXT}, {&fieldP15, TEXT}, {&fieldP16, IDENTITY}, {&fieldP17, MEMO},
          {&fieldP18, TEXT}, {&fieldP19, TEXT}, {&fieldP20, INT}, {&fieldP23, INT}, {&fieldP21, TEXT},
          {&fieldP22, TEXT}},
         {}},
        {&tableV,
         {{&fieldV1, TEXT}, {&fieldV2, INT}, {&fieldV3, IDENTITY}, {&fieldV4, TEXT}, {&fieldV5, MEMO}, {&fieldV6, INT},
          {&fieldV7, INT}, {&fieldV8, TEXT}, {&fieldV9, TEXT}, {&fieldV10, TEXT}, {&fieldV11, INT}},
         {}},
        {&tableW,
         {{&fieldW10, INT}, {&fieldW1, TEXT}, {&fieldW2, IDENTITY}, {&fieldW3, TEXT}, {&fieldW4, INT}, {&fieldW5, TEXT},
          {&fieldW6, INT}, {&fieldW8, INT}, {&fieldW9, TEXT}, {&fieldW7, INT}},
         {}},
        {&tableC,
         {{&fieldC1, INT}, {&fieldC2, TEXT}, {&fieldC3, IDENTITY}, {&fieldC4, TEXT}, {&fieldC5, INT}, {&fieldC6, TEXT},
          {&fieldC7, INT}, {&fieldC9, TEXT}, {&fieldC8, INT}},
         {}},
        {&tableR,
         {{&fieldR1, TEXT}, {&fieldR2, TEXT}, {&fieldR3, TEXT}, {&fieldR4, IDENTITY}, {&fieldR5, TEXT},
          {&fieldR7, TEXT}, {&fieldR6, TEXT}},
         {}},
        {&tableB,
         {{&fieldB4, TEXT}, {&fieldB2, INT}, {&fieldB5, TEXT}, {&fieldB6, TEXT}, {&fieldB3, INT}, {&fieldB7, MEMO},
          {&fieldB8, TEXT}, {&fieldB1, IDENTITY}},
         {}},
    };
    return all;
}
// clang-format on

const TableSchema* findSchema(const QString& strTable) {
    // The match is exact and case-sensitive; an unknown name gives nullptr, and callers treat that
    // as no such table.
    for (const TableSchema& schema : schemas())
        if (schema.table->strName == strTable)
            return &schema;
    return nullptr;
}

QString createStatement(const TableSchema& schema) {
    // For tableM the result is "CREATE TABLE", its name, and "(M1 INT NULL, M2 INT NULL)" with the
    // descriptors' names in place.
    QStringList definitions;
    for (const Column& column : schema.created)
        definitions << columnDefinition(*column.field, column.type);
    return QStringLiteral("CREATE TABLE ") + schema.table->strName + QStringLiteral(" (") +
           definitions.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QString insertStatement(const TableDescriptor& table, const QStringList& columns, const QStringList& values) {
    // Columns and values are joined in parallel, so callers must pass them in the same order and
    // number.
    return QStringLiteral("INSERT INTO ") + table.strName + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + values.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// The global group "All", owner 0; the database numbers it 1 in a new table.
QString allGroupSeed() {
    // Owner and name are coded as stored values are, so the group look-ups, which compare after
    // the same coding, find "All". Owner 0 makes the group global.
    const QString owner = encodeForDB(Variant::fromInt32(0), fieldG3.lngID, Variant::fromInt32(0)).toString();
    const QString name =
        encodeForDB(Variant(QStringLiteral("All")), fieldG2.lngID, Variant(QStringLiteral("All"))).toString();
    // The coded name is quoted as text, while the owner stays an unquoted number.
    return insertStatement(tableG, {fieldG3.strName, fieldG2.strName}, {owner, gstrQuote + name + gstrQuote});
}

// The welcome post, shown to group 1 ("All") for five days from today.
QString welcomePostSeed() {
    const QString message = QStringLiteral("Thank you for using the Brevantix.") + gstrCrLf + gstrCrLf +
                            QStringLiteral("We would also love to hear any feedback and suggestions you have for "
                                           "future software releases.") +
                            gstrCrLf + gstrCrLf + QStringLiteral("Again, thank you for using the Brevantix.");
    // Today is read once, so start and end agree: a post starting on day D ends on D plus 5, while
    // B4 records the current date and time.
    const QDate day = today();
    return insertStatement(tableB,
                           {fieldB4.strName, fieldB2.strName, fieldB5.strName, fieldB6.strName, fieldB3.strName,
                            fieldB7.strName, fieldB8.strName},
                           {sqlText(fieldB4, datetext::dateTime(now())), sqlNumber(fieldB2, 0),
                            sqlText(fieldB5, datetext::date(day)), sqlText(fieldB6, datetext::date(day.addDays(5))),
                            sqlNumber(fieldB3, 1), sqlText(fieldB7, message),
                            sqlText(fieldB8, QStringLiteral("Welcome to the Brevantix"))});
}

QString seedStatement(const TableDescriptor& table) {
    // Descriptors are compared by address; tables other than G and B get no seed.
    if (&table == &tableG)
        return allGroupSeed();
    if (&table == &tableB)
        return welcomePostSeed();
    return QString();
}

} // namespace

QString columnDefinition(const classTableFields& field, ColumnType type) {
    switch (type) {
    case ColumnType::Int:
        return field.strName + QStringLiteral(" INT NULL");
    case ColumnType::Text:
        // The width comes from the descriptor: with lngMaxLengthDB 50, a column reads "TEXT(50)
        // WITH COMP NULL".
        return field.strName + QStringLiteral(" TEXT(") + QString::number(field.lngMaxLengthDB) +
               QStringLiteral(") WITH COMP NULL");
    case ColumnType::Memo:
        return field.strName + QStringLiteral(" MEMO WITH COMP NULL");
    case ColumnType::Identity:
        // The database numbers IDENTITY columns itself, which is why the seeds give no id.
        return field.strName + QStringLiteral(" IDENTITY");
    }
    // Reached only for a value outside the four enumerators; it gives an empty definition.
    return QString();
}

QString addColumnStatement(const TableDescriptor& table, const classTableFields& field, ColumnType type) {
    return QStringLiteral("ALTER TABLE ") + table.strName + QStringLiteral(" ADD COLUMN ") +
           columnDefinition(field, type);
}

const TableDescriptor* findTable(const QString& strTable) {
    const TableSchema* schema = findSchema(strTable);
    return schema ? schema->table : nullptr;
}

bool createTable(const QString& strTable, const QString& strPath) {
    return trapped("createTable", false, [&] {
        // An unknown table gives false before any statement is built or run.
        const TableSchema* schema = findSchema(strTable);
        if (!schema)
            return false;
        // Everything is built first, so a failure while building, caught by trapped, runs nothing
        // on the file.
        const QString create = createStatement(*schema);
        QStringList alters;
        for (const Column& column : schema->added)
            alters << addColumnStatement(*schema->table, *column.field, column.type);
        const QString index = recipientIndexStatement(*schema->table);
        const QString seed = seedStatement(*schema->table);

        // The order is create, then the added columns, the index and finally the seed. Each needs
        // the table, and the seed runs only when everything before it succeeded.
        if (!executeSQLOnFile(create, strPath))
            return false;
        for (const QString& alter : alters)
            if (!executeSQLOnFile(alter, strPath))
                return false;
        // An empty index statement means this table has none, which is not a failure.
        if (!index.isEmpty() && !executeSQLOnFile(index, strPath))
            return false;
        // A table without a seed succeeds here with nothing more run.
        return seed.isEmpty() || executeSQLOnFile(seed, strPath);
    });
}
