#include "posting/insertstatement.h"

#include "db/runners.h"
#include "db/sqlvalues.h"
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

QString InsertStatement::sql() const {
    const QString comma = QStringLiteral(", ");
    return QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") + m_columns.join(comma) +
           QStringLiteral(") VALUES (") + m_values.join(comma) + QStringLiteral(")");
}

bool runInsert(const std::function<InsertStatement()>& build) {
    const std::optional<QString> sql =
        trapped("runInsert", std::nullopt, [&]() -> std::optional<QString> { return build().sql(); });
    return sql && executeSQL(*sql);
}
