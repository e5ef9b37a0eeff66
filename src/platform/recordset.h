#pragma once

#include "platform/recordsetfilter.h"
#include "platform/rowtable.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class Connection;

// A client-side snapshot of rows with a cursor, standing in for the recordsets the program was written
// against. Rows are read once at Open and again at Requery; clones share them and keep a filter, a sort and
// a cursor of their own. An operation that is not possible (the recordset closed, no current row, an unknown
// field, a filter that cannot be read) throws DbError, which callers trap as their own failure.
class Recordset {
public:
    enum State { adStateClosed = 0, adStateOpen = 1 };
    enum FieldType { adChar = 129 };

    // Opens the result of a query on an open connection, which Requery runs again.
    void open(Connection& connection, const QString& jetSql);
    // Opens with the appended fields and no row, connected to nothing.
    void open();
    // Lets go of the connection: the rows stay readable after it closes; Requery then fails.
    void disconnect();
    // Closes when open; the field definitions stay until deleted.
    void close() noexcept;
    int state() const { return m_open ? adStateOpen : adStateClosed; }
    bool isOpen() const { return m_open; }

    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveNext();
    // Moves the cursor by n rows; past either end it stands at EOF or BOF.
    void move(qint32 n);
    qint32 recordCount() const;

    // The value of a field of the current row, by name (letter case ignored) or by index.
    Variant field(const QString& name) const;
    Variant field(qint32 index) const;
    // The stored value of a field of the current row, by index, as the rows hold it: no text made.
    const Cell& cell(qint32 index) const;

    // The fields: readable whether open or closed; Append and Delete only while closed.
    qint32 fieldCount() const;
    QString fieldName(qint32 index) const;
    void appendField(const QString& name, FieldType type = adChar, qint32 definedSize = 1);
    void deleteField(qint32 index);

    // A recordset over the same rows with its own cursor on the first row and no filter or sort.
    Recordset clone() const;

    // The value in column of the first row as read (this recordset's own filter, sort and cursor aside) whose
    // key column holds the number and that passes the criteria ("" for any): the row that a clone filtered by
    // both would stand on. Found through an index of the key column kept with the rows, so the cost does not
    // grow with their number. Nothing when no row qualifies.
    std::optional<Variant> lookUp(const QString& keyColumn, double key, const QString& criteria,
                                  const QString& column) const;

    // "" shows every row again. The cursor goes to the first row that passes.
    void setFilter(const QString& criteria);
    QString filter() const { return m_filter; }
    // "column ASC|DESC"; "" restores the order of the rows as read. The cursor goes to the first row.
    void setSort(const QString& criteria);
    QString sort() const { return m_sort; }

    // Reads the rows again with the statement that opened them; filter and sort stay.
    void requery();

private:
    void requireOpen() const;
    void setRows(std::shared_ptr<const RowTable> rows);
    void rebuildView();
    qsizetype currentRow() const;
    void requireColumn(qint32 index) const;

    // What a look-up reads, worked out for its columns and criteria over one table of rows. Look-ups come in
    // runs of one kind (one per recipient of a note, one per row of a list), and compiling the criteria costs
    // more than finding the row; so the last one is kept.
    struct LookUpPlan {
        std::weak_ptr<const RowTable> rows;
        QString keyColumn;
        QString criteria;
        QString column;
        qsizetype keyIndex = -1;
        qsizetype valueIndex = -1;
        std::optional<RecordsetFilter> filter;

        bool isFor(const std::shared_ptr<const RowTable>& table, const QString& key, const QString& where,
                   const QString& value) const {
            return rows.lock() == table && keyColumn == key && criteria == where && column == value;
        }
    };
    const LookUpPlan& lookUpPlan(const QString& keyColumn, const QString& criteria, const QString& column) const;

    std::shared_ptr<const RowTable> m_rows;
    QStringList m_definitions;
    Connection* m_connection = nullptr;
    QString m_source;
    bool m_open = false;
    QString m_filter;
    std::optional<RecordsetFilter> m_compiledFilter;
    QString m_sort;
    std::vector<SortKey> m_sortKeys;
    std::vector<qsizetype> m_view;
    qsizetype m_position = 0; // -1 at BOF, m_view.size() at EOF
    mutable std::optional<LookUpPlan> m_lookUpPlan;
};
