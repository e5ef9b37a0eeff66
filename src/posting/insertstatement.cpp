#include "posting/insertstatement.h"

#include "db/runners.h"
#include "db/sqlvalues.h"
#include "platform/jetsql.h"
#include "util/debuglog.h"
#include "util/trap.h"

#include <stdexcept>

InsertStatement::InsertStatement(const TableDescriptor& table) : m_table(table.strName) {
    if (m_table.isEmpty())
        throw std::runtime_error("table descriptor not built");
}

InsertStatement& InsertStatement::text(const classTableFields& column, const QString& value,
                                       std::optional<qint32> lngEncryptCode) {
    add(column, sqlText(column, value, lngEncryptCode));
    return *this;
}

InsertStatement& InsertStatement::number(const classTableFields& column, const Variant& value) {
    add(column, sqlBare(column, value));
    return *this;
}

void InsertStatement::add(const classTableFields& column, const QString& value) {
    if (column.strName.isEmpty() || column.lngID <= 0)
        throw std::runtime_error("column descriptor not built");
    m_columns << column.strName;
    m_values << value;
}

namespace {

QString insertText(const QString& table, const QStringList& columns, const QStringList& values) {
    const QString comma = QStringLiteral(", ");
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(comma) +
           QStringLiteral(") VALUES (") + values.join(comma) + QStringLiteral(")");
}

// What runInsert runs: the shape with its values when they bind, and the full text when it is needed.
struct BuiltInsert {
    QString sql;
    QString shape;
    std::optional<QList<QVariant>> values;
};

} // namespace

QString InsertStatement::sql() const {
    return insertText(m_table, m_columns, m_values);
}

QString InsertStatement::shape() const {
    return insertText(m_table, m_columns, QStringList(m_values.size(), QStringLiteral("?")));
}

std::optional<QList<QVariant>> InsertStatement::boundValues() const {
    QList<QVariant> values;
    values.reserve(m_values.size());
    for (const QString& value : m_values) {
        const std::optional<QVariant> bound = jetsql::literalValue(value);
        if (!bound)
            return std::nullopt;
        values << *bound;
    }
    return values;
}

bool runInsert(const std::function<InsertStatement()>& build) {
    const std::optional<BuiltInsert> built = trapped("runInsert", std::nullopt, [&]() -> std::optional<BuiltInsert> {
        const InsertStatement statement = build();
        std::optional<QList<QVariant>> values = statement.boundValues();
        // The full text is for the trace, and for the run when the values do not bind.
        QString sql = values && !isDebugLogOn() ? QString() : statement.sql();
        return BuiltInsert{std::move(sql), statement.shape(), std::move(values)};
    });
    if (!built)
        return false;
    return built->values ? executeBoundSQL(built->sql, built->shape, *built->values) : executeSQL(built->sql);
}
