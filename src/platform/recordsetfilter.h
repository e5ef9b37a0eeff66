#pragma once

#include "platform/rowtable.h"

#include <QString>
#include <memory>
#include <vector>

// A recordset filter: comparisons "column op value" with =, <>, <, >, <= and >=,
// joined by AND and OR (AND binds closer) and grouped by parentheses; values are quoted texts ('...' or
// "...", the quote doubled inside) or signed numbers. Texts compare without regard to letter case; a Null
// or empty cell matches no comparison.
class RecordsetFilter {
public:
    // Compiles the text against the table's columns. Throws DbError when the text cannot be read or names
    // a column the table does not have.
    static RecordsetFilter parse(const QString& text, const RowTable& table);

    bool matches(const RowTable& table, qsizetype row) const;

    struct Node;

private:
    std::shared_ptr<const Node> m_root;
};

// One key of a sort: "column [ASC|DESC]", keys separated by commas.
struct SortKey {
    qsizetype column;
    bool descending;
};

// Throws DbError when the text cannot be read or names a column the table does not have.
std::vector<SortKey> parseSort(const QString& text, const RowTable& table);

// The order of two values in a sort: Null first, numbers by value and before texts, texts without
// regard to letter case.
int compareCells(const Cell& a, const Cell& b);
