#pragma once

#include "platform/variant.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QUtf8StringView>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

// One stored value of a query result: Null, an integer, a floating number, or a text as the engine gave it
// (UTF-8), kept in its table's text store. Reading a result thus costs no allocation per value.
struct Cell {
    enum Kind : quint8 { Null, Integer, Real, Text };
    Kind kind = Null;
    qint32 length = 0; // of a text, in bytes
    union {
        qint64 integer = 0;
        double real;
        const char* text;
    };

    bool isNumber() const { return kind == Integer || kind == Real; }
    double number() const { return kind == Integer ? double(integer) : real; }
    QUtf8StringView utf8() const { return QUtf8StringView(text, length); }
};

// Compares two UTF-8 texts without regard to letter case (every letter, not only ASCII).
int compareCaseBlind(QUtf8StringView a, QUtf8StringView b);

// The rows of one query result, row by row, each with one value per column. Recordsets and their clones
// share one table; it is never changed once built.
class RowTable {
public:
    RowTable() = default;
    RowTable(const RowTable&) = delete;
    RowTable& operator=(const RowTable&) = delete;

    QStringList names;
    qsizetype rowCount = 0;

    qsizetype columnCount() const { return names.size(); }
    const Cell& cell(qsizetype row, qsizetype column) const { return m_cells[row * names.size() + column]; }
    // A value as the program reads it: integers that fit 32 bits as such, larger ones as doubles.
    Variant value(qsizetype row, qsizetype column) const;

    // The column of that name, letter case ignored; -1 when there is none.
    qsizetype indexOf(const QString& name) const;
    // The rows whose cell in the column is a number equal to value, in row order; nullptr when the column holds
    // a text (a comparison with a number reads it as text). A column's index is built at its first use and
    // kept with the rows, so that a look-up by key costs the same however many rows there are.
    const std::vector<qsizetype>* rowsWithNumber(qsizetype column, double value) const;
    // Builds the name index; call once the names are set.
    void indexNames();

    // Filling, value by value in row order; endRow after the last value of each row.
    void appendNull() { m_cells.emplace_back(); }
    void appendInteger(qint64 value);
    void appendReal(double value);
    void appendText(const char* utf8, qsizetype size);
    void endRow() { ++rowCount; }

private:
    struct NumberIndex {
        bool usable = true;
        std::unordered_map<double, std::vector<qsizetype>> rows;
    };
    NumberIndex buildNumberIndex(qsizetype column) const;

    QHash<QString, qsizetype> m_index;
    mutable std::mutex m_numberIndexesLock;
    mutable std::unordered_map<qsizetype, NumberIndex> m_numberIndexes;
    std::vector<Cell> m_cells;
    // Texts are copied into blocks that never move, so cells can point at them.
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_free = nullptr;
    qsizetype m_room = 0;
};
