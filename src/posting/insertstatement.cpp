#include "posting/insertstatement.h"

#include "db/runners.h"
#include "db/sqlvalues.h"
#include "platform/jetsql.h"
#include "util/debuglog.h"
#include "util/trap.h"

#include <QStringBuilder>
#include <stdexcept>

namespace {

// Room for the columns of the widest insert, so that building one allocates once per list.
constexpr qsizetype kUsualColumns = 12;

} // namespace

InsertStatement::InsertStatement(const TableDescriptor& table) : m_table(table.strName) {
    if (m_table.isEmpty())
        throw std::runtime_error("table descriptor not built");
    m_columns.reserve(kUsualColumns);
    m_bound.reserve(kUsualColumns);
}

InsertStatement& InsertStatement::text(const classTableFields& column, const QString& value,
                                       std::optional<qint32> lngEncryptCode) {
    const QString coded = sqlCoded(column, value, lngEncryptCode);
    add(column, coded, true, QVariant(coded));
    return *this;
}

InsertStatement& InsertStatement::number(const classTableFields& column, const Variant& value) {
    const QString bare = sqlBare(column, value);
    add(column, bare, false, jetsql::literalValue(bare));
    return *this;
}

void InsertStatement::add(const classTableFields& column, const QString& value, bool quoted,
                          const std::optional<QVariant>& bound) {
    if (column.strName.isEmpty() || column.lngID <= 0)
        throw std::runtime_error("column descriptor not built");
    m_columns.append({column.strName, value, quoted});
    if (bound)
        m_bound << *bound;
    else
        m_allBind = false;
}

namespace {

QString insertText(const QString& table, const QStringList& columns, const QStringList& values) {
    const QString comma = QStringLiteral(", ");
    return u"INSERT INTO " % table % u" (" % columns.join(comma) % u") VALUES (" % values.join(comma) % u")";
}

// What runInsert runs: the shape with its values when they bind, and the full text when it is needed.
struct BuiltInsert {
    QString sql;
    QString shape;
    std::optional<QList<QVariant>> values;
};

} // namespace

QStringList InsertStatement::names() const {
    QStringList names;
    names.reserve(m_columns.size());
    for (const Column& column : m_columns)
        names << column.name;
    return names;
}

QString InsertStatement::sql() const {
    QStringList literals;
    literals.reserve(m_columns.size());
    for (const Column& column : m_columns)
        literals << (column.quoted ? sqlQuoted(column.value) : column.value);
    return insertText(m_table, names(), literals);
}

QString InsertStatement::shape() const {
    return insertText(m_table, names(), QStringList(m_columns.size(), QStringLiteral("?")));
}

std::optional<QList<QVariant>> InsertStatement::boundValues() const {
    if (!m_allBind)
        return std::nullopt;
    return m_bound;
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
