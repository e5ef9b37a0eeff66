#include "posting/insertstatement.h"

#include "db/runners.h"
#include "db/sqlvalues.h"
#include "platform/jetsql.h"
#include "util/debuglog.h"
#include "util/trap.h"

#include <stdexcept>

namespace {

// Room for the columns of the widest insert, so that building one allocates once per list.
constexpr qsizetype kUsualColumns = 12;

// "INSERT INTO T (C1, C2) VALUES (v1, v2)", each value as valueOf gives it for its column: built in place, as
// every row stored makes one.
template <typename Columns, typename ValueOf>
QString insertText(const QString& table, const Columns& columns, ValueOf valueOf) {
    QString out;
    out.reserve(64 + 8 * columns.size());
    out += u"INSERT INTO ";
    out += table;
    out += u" (";
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i > 0)
            out += u", ";
        out += columns[i].name;
    }
    out += u") VALUES (";
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i > 0)
            out += u", ";
        out += valueOf(columns[i]);
    }
    out += u')';
    return out;
}

// What runInsert runs: the shape with its values when they bind, and the full text when it is needed.
struct BuiltInsert {
    QString sql;
    QString shape;
    std::optional<QList<QVariant>> values;
};

} // namespace

InsertStatement::InsertStatement(const TableDescriptor& table) : m_table(table.strName) {
    if (m_table.isEmpty())
        throw std::runtime_error("table descriptor not built");
    m_columns.reserve(kUsualColumns);
}

InsertStatement& InsertStatement::text(const classTableFields& column, const QString& value,
                                       std::optional<qint32> lngEncryptCode) {
    return codedText(column, sqlCoded(column, value, lngEncryptCode));
}

InsertStatement& InsertStatement::codedText(const classTableFields& column, const QString& coded) {
    add(column, coded, true, QVariant(coded));
    return *this;
}

InsertStatement& InsertStatement::number(const classTableFields& column, const Variant& value) {
    // A whole number codes as a whole number, whose digits the engine reads back as that number: a row of many
    // stored one after another need not read them again.
    const Variant coded = sqlCodedValue(column, value);
    const QString bare = *coded.toText();
    add(column, bare, false,
        coded.isInteger() ? std::optional<QVariant>(qint64(coded.integer())) : jetsql::literalValue(bare));
    return *this;
}

void InsertStatement::add(const classTableFields& column, QString value, bool quoted, std::optional<QVariant> bound) {
    if (column.strName.isEmpty() || column.lngID <= 0)
        throw std::runtime_error("column descriptor not built");
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        Column& given = m_columns[i];
        if (given.id == column.lngID) {
            if (m_values && bound)
                (*m_values)[i] = *bound;
            else
                m_values.reset();
            given.value = std::move(value);
            given.quoted = quoted;
            given.bound = std::move(bound);
            return;
        }
    }
    m_columns.append({column.lngID, column.strName, std::move(value), quoted, std::move(bound)});
    m_shape.clear();
    m_values.reset();
}

QString InsertStatement::sql() const {
    return insertText(m_table, m_columns,
                      [](const Column& column) { return column.quoted ? sqlQuoted(column.value) : column.value; });
}

QString InsertStatement::shape() const {
    if (m_shape.isEmpty())
        m_shape = insertText(m_table, m_columns, [](const Column&) { return QLatin1Char('?'); });
    return m_shape;
}

std::optional<QList<QVariant>> InsertStatement::boundValues() const {
    if (m_values)
        return m_values;
    QList<QVariant> values;
    values.reserve(m_columns.size());
    for (const Column& column : m_columns) {
        if (!column.bound)
            return std::nullopt;
        values << *column.bound;
    }
    m_values = values;
    return values;
}

bool runInsert(const std::function<InsertStatement()>& build) {
    const std::optional<InsertStatement> statement =
        trapped("runInsert", std::nullopt, [&]() -> std::optional<InsertStatement> { return build(); });
    return statement && runInsert(*statement);
}

bool runInsert(const InsertStatement& statement) {
    const std::optional<BuiltInsert> built = trapped("runInsert", std::nullopt, [&]() -> std::optional<BuiltInsert> {
        std::optional<QList<QVariant>> values = statement.boundValues();
        // The full text is for the trace, and for the run when the values do not bind.
        QString sql = values && !isDebugLogOn() ? QString() : statement.sql();
        return BuiltInsert{std::move(sql), statement.shape(), std::move(values)};
    });
    if (!built)
        return false;
    return built->values ? executeBoundSQL(built->sql, built->shape, *built->values) : executeSQL(built->sql);
}
