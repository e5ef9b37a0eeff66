/*
 * Holds one query result as a flat vector of cells, row after row, with text bytes copied into
 * heap blocks that never move so cells can point into them. The append methods fill the table in
 * row order, and indexNames must follow once the names are set, because indexOf tries its hash
 * first. Readers get cells directly or converted by value. rowsWithNumber builds a per-column
 * index of numbers on first use, under a mutex, since many recordsets share one table.
 */
#include "platform/rowtable.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Small enough to come from the heap rather than a mapping of its own.
constexpr qsizetype kBlockSize = 32 * 1024;

} // namespace

// ASCII letters fold A–Z to a–z and compare byte by byte; the first non-ASCII byte hands both
// whole texts to QString's case-insensitive comparison. Example: "abc" against "ABD" reaches 'c'
// (99) and 'd' (100) and gives -1.
int compareCaseBlind(QUtf8StringView a, QUtf8StringView b) {
    const auto* pa = reinterpret_cast<const unsigned char*>(a.data());
    const auto* pb = reinterpret_cast<const unsigned char*>(b.data());
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (pa[i] >= 0x80 || pb[i] >= 0x80)
            return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive);
        const int ca = pa[i] >= 'A' && pa[i] <= 'Z' ? pa[i] + 32 : pa[i];
        const int cb = pb[i] >= 'A' && pb[i] <= 'Z' ? pb[i] + 32 : pb[i];
        if (ca != cb)
            return ca - cb;
    }
    if (a.size() == b.size())
        return 0;
    // The longer text decides only by what follows the common part; a non-ASCII rest needs the full rules.
    const QUtf8StringView rest = a.size() > b.size() ? a.sliced(common) : b.sliced(common);
    for (char c : rest)
        if (static_cast<unsigned char>(c) >= 0x80)
            return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive);
    return a.size() < b.size() ? -1 : 1;
}

// Example: an integer of 3000000000 is outside the 32-bit range, so it comes back as a double.
Variant RowTable::value(qsizetype row, qsizetype column) const {
    const Cell& c = cell(row, column);
    switch (c.kind) {
    case Cell::Null:
        return Variant::null();
    case Cell::Integer:
        if (c.integer >= std::numeric_limits<qint32>::min() && c.integer <= std::numeric_limits<qint32>::max())
            return Variant::fromInt32(qint32(c.integer));
        return Variant::fromDouble(double(c.integer));
    case Cell::Real:
        return Variant::fromDouble(c.real);
    case Cell::Text:
        break;
    }
    return Variant(QString::fromUtf8(c.utf8()));
}

qsizetype RowTable::indexOf(const QString& name) const {
    const auto exact = m_index.constFind(name);
    if (exact != m_index.constEnd())
        return *exact;
    // The exact hash misses only when the letter case differs; the scan returns the first column
    // whose name matches.
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const std::vector<qsizetype>* RowTable::rowsWithNumber(qsizetype column, double value) const {
    static const std::vector<qsizetype> none;
    const std::lock_guard lock(m_numberIndexesLock);
    auto index = m_numberIndexes.find(column);
    if (index == m_numberIndexes.end())
        index = m_numberIndexes.emplace(column, buildNumberIndex(column)).first;
    if (!index->second.usable)
        return nullptr;
    const auto rows = index->second.rows.find(value);
    // A usable column with no matching row gives the shared empty list rather than nullptr, which
    // is reserved for text columns.
    return rows == index->second.rows.end() ? &none : &rows->second;
}

RowTable::NumberIndex RowTable::buildNumberIndex(qsizetype column) const {
    NumberIndex index;
    for (qsizetype row = 0; row < rowCount; ++row) {
        const Cell& c = cell(row, column);
        // A single text cell makes the whole index unusable; Null cells are only left out.
        if (c.kind == Cell::Text)
            return NumberIndex{false, {}};
        if (c.isNumber())
            index.rows[c.number()].push_back(row);
    }
    return index;
}

void RowTable::indexNames() {
    m_index.clear();
    // Inserting from the last name to the first makes the earliest column win when two names are
    // equal, since a later insert replaces the value.
    for (qsizetype i = names.size() - 1; i >= 0; --i)
        m_index.insert(names[i], i);
}

void RowTable::appendInteger(qint64 value) {
    Cell& c = m_cells.emplace_back();
    c.kind = Cell::Integer;
    c.integer = value;
}

void RowTable::appendReal(double value) {
    Cell& c = m_cells.emplace_back();
    c.kind = Cell::Real;
    c.real = value;
}

void RowTable::appendText(const char* utf8, qsizetype size) {
    // A text that does not fit opens a fresh block and leaves the rest of the old block unused.
    // Example: 40000 bytes get a block of exactly 40000 and leave no room.
    if (size > m_room) {
        const qsizetype block = std::max(size, kBlockSize);
        m_blocks.emplace_back(new char[block]);
        m_free = m_blocks.back().get();
        m_room = block;
    }
    // An empty text copies nothing, so the null m_free of an empty table is never written through.
    if (size > 0)
        std::memcpy(m_free, utf8, size);
    Cell& c = m_cells.emplace_back();
    c.kind = Cell::Text;
    c.length = qint32(size);
    c.text = m_free;
    m_free += size;
    m_room -= size;
}
