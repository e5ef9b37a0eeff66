/*
 * Implements Recordset's cursor over a shared, read-only RowTable. open, clone and requery install
 * a table, after which rebuildView turns the compiled filter and sort keys into m_view, the list
 * of table row indices in display order, and puts the cursor m_position on its first entry. Every
 * field read goes through currentRow, which maps the position through m_view. Closing keeps the
 * column names in m_definitions so fieldCount and fieldName still answer. Each failure throws
 * DbError with a code naming the cause.
 */
#include "platform/recordset.h"

#include "platform/connection.h"
#include "platform/dberror.h"

#include <algorithm>

namespace {

[[noreturn]] void noCurrentRow() {
    throw DbError(DbError::NoCurrentRow, QStringLiteral("There is no current row: the recordset is at BOF or EOF."));
}

[[noreturn]] void notWhileOpen() {
    throw DbError(DbError::NotAllowedOpen, QStringLiteral("The operation is not allowed while the recordset is open."));
}

} // namespace

void Recordset::open(Connection& connection, const QString& jetSql) {
    if (m_open)
        notWhileOpen();
    // The query runs before any member changes, so a query that throws leaves the recordset closed
    // and as it was.
    std::shared_ptr<const RowTable> rows = connection.query(jetSql);
    m_connection = &connection;
    m_source = jetSql;
    setRows(std::move(rows));
}

void Recordset::open() {
    if (m_open)
        notWhileOpen();
    auto rows = std::make_shared<RowTable>();
    // The columns are the definitions appended while closed; with no connection and no source, a
    // later requery throws NoConnection.
    rows->names = m_definitions;
    rows->indexNames();
    m_connection = nullptr;
    m_source.clear();
    setRows(std::move(rows));
}

void Recordset::setRows(std::shared_ptr<const RowTable> rows) {
    m_rows = std::move(rows);
    // New rows drop any filter and sort, because compiled ones hold column indices of the previous
    // table.
    m_filter.clear();
    m_compiledFilter.reset();
    m_sort.clear();
    m_sortKeys.clear();
    m_open = true;
    rebuildView();
}

void Recordset::disconnect() {
    m_connection = nullptr;
}

void Recordset::close() noexcept {
    if (!m_open)
        return;
    // The column names are kept so a later open() without a connection reopens with the same
    // fields.
    m_definitions = m_rows->names;
    m_rows.reset();
    m_view.clear();
    m_open = false;
    m_connection = nullptr;
    m_source.clear();
    m_filter.clear();
    m_compiledFilter.reset();
    m_sort.clear();
    m_sortKeys.clear();
}

void Recordset::requireOpen() const {
    if (!m_open)
        throw DbError(DbError::ObjectClosed,
                      QStringLiteral("The operation is not allowed while the recordset is closed."));
}

bool Recordset::eof() const {
    requireOpen();
    // EOF is one past the last view entry; with an empty view, position 0 is already EOF.
    return m_position >= qsizetype(m_view.size());
}

bool Recordset::bof() const {
    requireOpen();
    return m_position < 0;
}

void Recordset::moveFirst() {
    requireOpen();
    m_position = 0;
}

void Recordset::moveNext() {
    // Moving from EOF throws; from BOF the position goes from -1 to 0.
    if (eof())
        noCurrentRow();
    ++m_position;
}

void Recordset::move(qint32 n) {
    requireOpen();
    if (n == 0)
        return;
    // Called only for its check: a move needs a current row and throws at BOF or EOF.
    currentRow();
    // Overshooting stops at BOF or EOF: with three rows at position 1, move(5) lands at 3 (EOF)
    // and move(-5) at -1 (BOF).
    m_position = std::clamp<qsizetype>(m_position + n, -1, qsizetype(m_view.size()));
}

qint32 Recordset::recordCount() const {
    requireOpen();
    return qint32(m_view.size());
}

qsizetype Recordset::currentRow() const {
    requireOpen();
    if (m_position < 0 || m_position >= qsizetype(m_view.size()))
        noCurrentRow();
    // The result is the row's index in m_rows, not its position in the view.
    return m_view[m_position];
}

Variant Recordset::field(const QString& name) const {
    requireOpen();
    const qsizetype column = m_rows->indexOf(name);
    if (column < 0)
        throw DbError(DbError::FieldNotFound, QStringLiteral("The recordset has no field %1.").arg(name));
    return m_rows->value(currentRow(), column);
}

Variant Recordset::field(qint32 index) const {
    requireColumn(index);
    return m_rows->value(currentRow(), index);
}

const Cell& Recordset::cell(qint32 index) const {
    requireColumn(index);
    return m_rows->cell(currentRow(), index);
}

void Recordset::requireColumn(qint32 index) const {
    requireOpen();
    if (index < 0 || index >= m_rows->columnCount())
        throw DbError(DbError::FieldNotFound, QStringLiteral("The recordset has no field %1.").arg(index));
}

qint32 Recordset::fieldCount() const {
    // While closed the count comes from the definitions, so fields appended before open are
    // counted.
    return qint32(m_open ? m_rows->columnCount() : m_definitions.size());
}

QString Recordset::fieldName(qint32 index) const {
    const QStringList& names = m_open ? m_rows->names : m_definitions;
    if (index < 0 || index >= names.size())
        throw DbError(DbError::FieldNotFound, QStringLiteral("The recordset has no field %1.").arg(index));
    return names[index];
}

void Recordset::appendField(const QString& name, FieldType type, qint32 definedSize) {
    Q_UNUSED(type);
    if (m_open)
        notWhileOpen();
    // Names must be unique whatever their letter case: appending "ID" after "id" throws.
    if (name.isEmpty() || definedSize < 0 || m_definitions.contains(name, Qt::CaseInsensitive))
        throw DbError(DbError::BadArgument, QStringLiteral("The field \"%1\" cannot be appended.").arg(name));
    m_definitions << name;
}

void Recordset::deleteField(qint32 index) {
    if (m_open)
        notWhileOpen();
    if (index < 0 || index >= m_definitions.size())
        throw DbError(DbError::FieldNotFound, QStringLiteral("The recordset has no field %1.").arg(index));
    m_definitions.removeAt(index);
}

Recordset Recordset::clone() const {
    requireOpen();
    Recordset copy;
    copy.m_connection = m_connection;
    copy.m_source = m_source;
    // setRows shares the same table pointer and leaves the copy with no filter or sort and the
    // cursor at the first row.
    copy.setRows(m_rows);
    return copy;
}

const Recordset::LookUpPlan& Recordset::lookUpPlan(const QString& keyColumn, const QString& criteria,
                                                   const QString& column) const {
    // A cached plan is reused only for the very table it was built on: after requery m_rows points
    // elsewhere, the weak pointer no longer locks to it, and the plan is rebuilt.
    if (m_lookUpPlan && m_lookUpPlan->isFor(m_rows, keyColumn, criteria, column))
        return *m_lookUpPlan;
    LookUpPlan plan{m_rows, keyColumn, criteria, column, m_rows->indexOf(keyColumn), m_rows->indexOf(column), {}};
    if (plan.keyIndex < 0 || plan.valueIndex < 0)
        throw DbError(DbError::FieldNotFound,
                      QStringLiteral("The recordset has no field %1.").arg(plan.keyIndex < 0 ? keyColumn : column));
    // Blank criteria leave plan.filter empty, which lets every row pass.
    if (!criteria.trimmed().isEmpty())
        plan.filter = RecordsetFilter::parse(criteria, *m_rows);
    m_lookUpPlan = std::move(plan);
    return *m_lookUpPlan;
}

std::optional<Variant> Recordset::lookUp(const QString& keyColumn, double key, const QString& criteria,
                                         const QString& column) const {
    requireOpen();
    const LookUpPlan& plan = lookUpPlan(keyColumn, criteria, column);
    const auto passes = [&](qsizetype row) { return !plan.filter || plan.filter->matches(*m_rows, row); };
    // When the table gives a list of rows for this number, only those rows are tried, in list
    // order, and no passing row among them ends the search.
    if (const std::vector<qsizetype>* rows = m_rows->rowsWithNumber(plan.keyIndex, key)) {
        for (qsizetype row : *rows)
            if (passes(row))
                return m_rows->value(row, plan.valueIndex);
        return std::nullopt;
    }
    // A key column holding texts compares them as texts, as its filter would: every row is read.
    const RecordsetFilter byKey = RecordsetFilter::parse(
        QStringLiteral("[%1] = %2").arg(m_rows->names[plan.keyIndex], QString::number(key, 'g', 17)), *m_rows);
    for (qsizetype row = 0; row < m_rows->rowCount; ++row)
        if (byKey.matches(*m_rows, row) && passes(row))
            return m_rows->value(row, plan.valueIndex);
    return std::nullopt;
}

void Recordset::setFilter(const QString& criteria) {
    requireOpen();
    // Parsing happens before m_filter changes, so criteria that cannot be read throw and leave the
    // previous filter in force.
    if (criteria.trimmed().isEmpty())
        m_compiledFilter.reset();
    else
        m_compiledFilter = RecordsetFilter::parse(criteria, *m_rows);
    m_filter = criteria;
    rebuildView();
}

void Recordset::setSort(const QString& criteria) {
    requireOpen();
    // A sort that cannot be read throws here, before m_sort or the view changes.
    m_sortKeys = criteria.trimmed().isEmpty() ? std::vector<SortKey>() : parseSort(criteria, *m_rows);
    m_sort = criteria;
    rebuildView();
}

void Recordset::requery() {
    requireOpen();
    if (!m_connection)
        throw DbError(DbError::NoConnection, QStringLiteral("The recordset is not connected to a database."));
    std::shared_ptr<const RowTable> rows = m_connection->query(m_source);
    // Filter and sort are compiled again against the new table before any member is replaced,
    // because its columns may sit at other indices; if either throws, the old rows, filter and
    // sort remain.
    std::optional<RecordsetFilter> filter;
    if (m_compiledFilter)
        filter = RecordsetFilter::parse(m_filter, *rows);
    std::vector<SortKey> keys = m_sortKeys.empty() ? std::vector<SortKey>() : parseSort(m_sort, *rows);
    m_rows = std::move(rows);
    m_compiledFilter = std::move(filter);
    m_sortKeys = std::move(keys);
    rebuildView();
}

void Recordset::rebuildView() {
    m_view.clear();
    m_view.reserve(m_rows->rowCount);
    for (qsizetype row = 0; row < m_rows->rowCount; ++row)
        if (!m_compiledFilter || m_compiledFilter->matches(*m_rows, row))
            m_view.push_back(row);
    if (!m_sortKeys.empty()) {
        // stable_sort keeps rows with equal keys in the order read; keys are tried in turn and the
        // first unequal one decides.
        std::stable_sort(m_view.begin(), m_view.end(), [this](qsizetype a, qsizetype b) {
            for (const SortKey& key : m_sortKeys) {
                const int order = compareCells(m_rows->cell(a, key.column), m_rows->cell(b, key.column));
                if (order != 0)
                    return key.descending ? order > 0 : order < 0;
            }
            return false;
        });
    }
    // The cursor always returns to the first view entry, which is EOF when no row passes.
    m_position = 0;
}
