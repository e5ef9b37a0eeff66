/*
 * Compiles filter criteria such as "[Name] = 'x' AND Age >= 3" into a tree of Nodes and evaluates
 * it against rows of a RowTable; also parses sort specifications and defines compareCells, the
 * order sorting uses. FilterParser is a recursive-descent parser in which OR binds looser than AND
 * and parentheses group. Each comparison resolves its column name to an index in the table given
 * at parse time, so a compiled filter fits only that table's column layout. Evaluation walks the
 * tree once per row. Criteria that cannot be read throw DbError with BadArgument.
 */
#include "platform/recordsetfilter.h"

#include "platform/dberror.h"

#include <optional>

namespace {

enum class Op { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };

[[noreturn]] void badFilter(const QString& text, const QString& why) {
    throw DbError(DbError::BadArgument, QStringLiteral("The filter \"%1\" cannot be used: %2.").arg(text, why));
}

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Maps a three-way order, where only the sign counts, to the truth of the operator.
bool holds(Op op, int order) {
    switch (op) {
    case Op::Equal:
        return order == 0;
    case Op::NotEqual:
        return order != 0;
    case Op::Less:
        return order < 0;
    case Op::Greater:
        return order > 0;
    case Op::LessEqual:
        return order <= 0;
    case Op::GreaterEqual:
        return order >= 0;
    }
    return false;
}

int compareNumbers(double a, double b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

// A Compare node uses column, op, text and number; And and Or nodes use only left and right.
struct RecordsetFilter::Node {
    enum Kind { And, Or, Compare } kind = Compare;
    std::shared_ptr<const Node> left, right;
    qsizetype column = -1;
    Op op = Op::Equal;
    QByteArray text;              // the value as written, without quotes, in UTF-8
    std::optional<double> number; // the value as a number, when it is one
};

namespace {

using Node = RecordsetFilter::Node;
using NodePtr = std::shared_ptr<const Node>;

class FilterParser {
public:
    FilterParser(const QString& text, const RowTable& table) : m_text(text), m_table(table) {}

    NodePtr parse() {
        NodePtr root = orExpression();
        skipBlanks();
        if (m_pos < m_text.size())
            badFilter(m_text, QStringLiteral("unexpected text at %1").arg(m_pos + 1));
        return root;
    }

private:
    NodePtr orExpression() {
        NodePtr node = andExpression();
        // Left-associative, and each operand is an andExpression: A OR B AND C groups as A OR (B
        // AND C), and A OR B OR C as (A OR B) OR C.
        while (keyword(u"OR"))
            node = join(Node::Or, node, andExpression());
        return node;
    }

    NodePtr andExpression() {
        NodePtr node = factor();
        while (keyword(u"AND"))
            node = join(Node::And, node, factor());
        return node;
    }

    NodePtr factor() {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == u'(') {
            ++m_pos;
            NodePtr inner = orExpression();
            skipBlanks();
            if (m_pos >= m_text.size() || m_text[m_pos] != u')')
                badFilter(m_text, QStringLiteral("a parenthesis is not closed"));
            ++m_pos;
            return inner;
        }
        return comparison();
    }

    NodePtr comparison() {
        auto node = std::make_shared<Node>();
        const QString name = columnName();
        node->column = m_table.indexOf(name);
        if (node->column < 0)
            badFilter(m_text, QStringLiteral("there is no column %1").arg(name));
        node->op = comparisonOperator();
        value(*node);
        return node;
    }

    QString columnName() {
        skipBlanks();
        // A bracketed name runs to the first ']' and may hold spaces or any other character except
        // ']'.
        if (m_pos < m_text.size() && m_text[m_pos] == u'[') {
            const qsizetype close = m_text.indexOf(u']', m_pos);
            if (close < 0)
                badFilter(m_text, QStringLiteral("a bracket is not closed"));
            const QString name = m_text.mid(m_pos + 1, close - m_pos - 1);
            m_pos = close + 1;
            return name;
        }
        const qsizetype start = m_pos;
        // An unbracketed name is a run of letters, digits, '_' and '$'.
        while (m_pos < m_text.size() && isNameChar(m_text[m_pos]))
            ++m_pos;
        if (m_pos == start)
            badFilter(m_text, QStringLiteral("a column name is missing at %1").arg(start + 1));
        return m_text.mid(start, m_pos - start);
    }

    Op comparisonOperator() {
        skipBlanks();
        // Two-character operators are tried first so "<=" is not read as "<" followed by "=".
        static const std::pair<QStringView, Op> operators[] = {
            {u"<>", Op::NotEqual}, {u"<=", Op::LessEqual}, {u">=", Op::GreaterEqual},
            {u"=", Op::Equal},     {u"<", Op::Less},       {u">", Op::Greater},
        };
        for (const auto& [symbol, op] : operators) {
            if (QStringView(m_text).mid(m_pos).startsWith(symbol)) {
                m_pos += symbol.size();
                return op;
            }
        }
        badFilter(m_text, QStringLiteral("a comparison is missing at %1").arg(m_pos + 1));
    }

    void value(Node& node) {
        skipBlanks();
        // A quoted value keeps its text and also the number parseNumericText finds in it, if any,
        // so it can match numeric cells too.
        if (m_pos < m_text.size() && (m_text[m_pos] == u'\'' || m_text[m_pos] == u'"')) {
            const QString text = quoted();
            node.text = text.toUtf8();
            node.number = parseNumericText(text);
            return;
        }
        const qsizetype start = m_pos;
        if (m_pos < m_text.size() && (m_text[m_pos] == u'-' || m_text[m_pos] == u'+'))
            ++m_pos;
        while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == u'.'))
            ++m_pos;
        const QString text = m_text.mid(start, m_pos - start);
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (!ok || (m_pos < m_text.size() && isNameChar(m_text[m_pos])))
            badFilter(m_text, QStringLiteral("a value is missing at %1").arg(start + 1));
        node.text = text.toUtf8();
        node.number = number;
    }

    QString quoted() {
        const QChar quote = m_text[m_pos++];
        QString text;
        for (;;) {
            if (m_pos >= m_text.size())
                badFilter(m_text, QStringLiteral("a quoted value is not closed"));
            if (m_text[m_pos] == quote) {
                // A doubled quote inside a quoted value stands for one quote: 'O''Brien' reads as
                // O'Brien.
                if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == quote) {
                    text += quote;
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                return text;
            }
            text += m_text[m_pos++];
        }
    }

    bool keyword(QStringView word) {
        skipBlanks();
        const QStringView rest = QStringView(m_text).mid(m_pos);
        // Matched without regard to letter case and only when no name character follows, so
        // "ORDER" is not read as OR followed by "DER".
        if (!rest.startsWith(word, Qt::CaseInsensitive))
            return false;
        if (rest.size() > word.size() && isNameChar(rest[word.size()]))
            return false;
        m_pos += word.size();
        return true;
    }

    void skipBlanks() {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    static NodePtr join(Node::Kind kind, NodePtr left, NodePtr right) {
        auto node = std::make_shared<Node>();
        node->kind = kind;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }

    // Both members are references: the parser must not outlive the text and table handed to it.
    const QString& m_text;
    const RowTable& m_table;
    qsizetype m_pos = 0;
};

bool compareCell(const Node& node, const Cell& cell) {
    switch (cell.kind) {
    // A Null cell fails every comparison, <> included.
    case Cell::Null:
        return false;
    case Cell::Integer:
    case Cell::Real:
        // A numeric cell matches only a value that has a number; against the value 'abc' every
        // comparison on it is false.
        return node.number && holds(node.op, compareNumbers(cell.number(), *node.number));
    case Cell::Text:
        break;
    }
    // A text cell is compared with the value as written, so the value 5 is compared with the text
    // "5.0" as texts.
    return holds(node.op, compareCaseBlind(cell.utf8(), QUtf8StringView(node.text)));
}

bool evaluate(const Node& node, const RowTable& table, qsizetype row) {
    switch (node.kind) {
    case Node::And:
        // && and || skip the right subtree once the left one decides the row.
        return evaluate(*node.left, table, row) && evaluate(*node.right, table, row);
    case Node::Or:
        return evaluate(*node.left, table, row) || evaluate(*node.right, table, row);
    case Node::Compare:
        break;
    }
    return compareCell(node, table.cell(row, node.column));
}

} // namespace

RecordsetFilter RecordsetFilter::parse(const QString& text, const RowTable& table) {
    RecordsetFilter filter;
    filter.m_root = FilterParser(text, table).parse();
    return filter;
}

bool RecordsetFilter::matches(const RowTable& table, qsizetype row) const {
    // A filter that was never parsed has no root and matches no row.
    return m_root && evaluate(*m_root, table, row);
}

std::vector<SortKey> parseSort(const QString& text, const RowTable& table) {
    std::vector<SortKey> keys;
    for (const QString& part : text.split(u',')) {
        // Each comma-separated part splits at blanks into a name and an optional direction; a
        // bracketed name holding a space gives three words and throws.
        const QStringList words = part.simplified().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty() || words.size() > 2)
            throw DbError(DbError::BadArgument, QStringLiteral("The sort \"%1\" cannot be used.").arg(text));
        QString name = words[0];
        if (name.startsWith(u'[') && name.endsWith(u']'))
            name = name.mid(1, name.size() - 2);
        const qsizetype column = table.indexOf(name);
        const bool ascending = words.size() == 1 || words[1].compare(u"ASC", Qt::CaseInsensitive) == 0;
        // A second word other than ASC or DESC leaves both flags false, and the sort throws.
        const bool descending = words.size() == 2 && words[1].compare(u"DESC", Qt::CaseInsensitive) == 0;
        if (column < 0 || !(ascending || descending))
            throw DbError(DbError::BadArgument, QStringLiteral("The sort \"%1\" cannot be used.").arg(text));
        keys.push_back({column, descending});
    }
    return keys;
}

int compareCells(const Cell& a, const Cell& b) {
    // Nulls order before numbers and numbers before texts: a Null against a text gives 0 - 2 = -2.
    // Integer and Real share one rank and compare by value.
    const auto rank = [](const Cell& c) { return c.kind == Cell::Null ? 0 : (c.isNumber() ? 1 : 2); };
    if (rank(a) != rank(b))
        return rank(a) - rank(b);
    switch (a.kind) {
    case Cell::Null:
        return 0;
    case Cell::Integer:
    case Cell::Real:
        return compareNumbers(a.number(), b.number());
    case Cell::Text:
        break;
    }
    return compareCaseBlind(a.utf8(), b.utf8());
}
