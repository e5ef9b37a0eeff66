/*
 * Turns Jet-style SQL into SQLite SQL, masks secret literals for display and parses single Jet
 * literals. A tokenizer splits the text into spaces, words, numbers, quoted literals, bracketed
 * names and symbols, covering it end to end. The Translator walks these tokens, replacing each
 * literal with a "?" and collecting its text as a bind, quoting names that begin with a digit and,
 * in CREATE or ALTER TABLE, rewriting column types. maskLiterals reuses the same tokens to hide
 * literals compared with, or inserted into, columns the caller calls secret.
 */
#include "platform/jetsql.h"

#include "platform/dberror.h"

#include <sqlite3.h>
#include <vector>

namespace jetsql {
namespace {

enum class Kind { Space, Word, Number, Literal, Bracketed, Symbol };

// start and length index into the statement; tokenize advances by each length, so the tokens tile
// the whole text with no gaps.
struct Token {
    Kind kind;
    qsizetype start;
    qsizetype length;
    QString value;          // a literal's text without its quotes, a doubled quote read as one
    bool terminated = true; // false for a literal that runs to the end of the statement
};

Token token(Kind kind, qsizetype start, qsizetype length) {
    return Token{kind, start, length, QString(), true};
}

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// An empty view is not all digits, so an empty text never counts as a number.
bool allDigits(QStringView text) {
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return !text.isEmpty();
}

// Reads from an opening quote; a doubled quote is one character of the value. Example: 'it''s'
// gives the value it's and length 7. With no closing quote the token runs to the end,
// unterminated.
Token readLiteral(const QString& s, qsizetype start) {
    const QChar quote = s[start];
    Token t{Kind::Literal, start, 0, QString(), false};
    qsizetype i = start + 1;
    while (i < s.size()) {
        if (s[i] == quote) {
            if (i + 1 < s.size() && s[i + 1] == quote) {
                t.value += quote;
                i += 2;
                continue;
            }
            t.terminated = true;
            ++i;
            break;
        }
        t.value += s[i++];
    }
    t.length = i - start;
    return t;
}

// A run of word characters made only of digits is a Number; anything else, such as 12abc, stays a
// Word. Decimals join only when digits follow the dot and no word character follows them: 12.5 is
// one number, while 1.5x gives 1, a dot symbol and 5x.
Token readWord(const QString& s, qsizetype start) {
    qsizetype i = start;
    while (i < s.size() && isWordChar(s[i]))
        ++i;
    const QStringView word = QStringView(s).mid(start, i - start);
    if (!allDigits(word))
        return token(Kind::Word, start, i - start);
    // A number, with its decimals when they follow.
    if (i + 1 < s.size() && s[i] == u'.' && s[i + 1].isDigit()) {
        qsizetype j = i + 1;
        while (j < s.size() && s[j].isDigit())
            ++j;
        if (j >= s.size() || !isWordChar(s[j]))
            i = j;
    }
    return token(Kind::Number, start, i - start);
}

std::vector<Token> tokenize(const QString& s) {
    std::vector<Token> tokens;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        // Anything not matched below is a one-character symbol.
        Token t = token(Kind::Symbol, i, 1);
        if (c.isSpace()) {
            qsizetype j = i;
            while (j < s.size() && s[j].isSpace())
                ++j;
            t = token(Kind::Space, i, j - i);
        } else if (c == u'"' || c == u'\'') {
            t = readLiteral(s, i);
        } else if (c == u'[') {
            // An unclosed bracket runs to the end of the statement.
            const qsizetype close = s.indexOf(u']', i);
            t = token(Kind::Bracketed, i, (close < 0 ? s.size() : close + 1) - i);
        } else if (isWordChar(c)) {
            t = readWord(s, i);
        } else if ((c == u'<' || c == u'>' || c == u'!') && i + 1 < s.size() &&
                   (s[i + 1] == u'=' || (c == u'<' && s[i + 1] == u'>'))) {
            // The two-character operators <=, >=, != and <> become one symbol, which is what
            // isComparison later looks for.
            t.length = 2;
        }
        tokens.push_back(t);
        i += t.length;
    }
    return tokens;
}

// Holds the statement by reference, so the string must outlive the reader.
class Reader {
public:
    explicit Reader(const QString& s) : m_s(s), m_tokens(tokenize(s)) {}

    const std::vector<Token>& tokens() const { return m_tokens; }
    QStringView text(const Token& t) const { return QStringView(m_s).mid(t.start, t.length); }
    // An index past the end gives an empty view, so lookahead past the last token needs no bounds
    // check.
    QStringView text(size_t i) const { return i < m_tokens.size() ? text(m_tokens[i]) : QStringView(); }
    // The index of the next token after i that is not blank, or the number of tokens.
    size_t next(size_t i) const {
        ++i;
        while (i < m_tokens.size() && m_tokens[i].kind == Kind::Space)
            ++i;
        return i;
    }
    bool is(size_t i, Kind kind) const { return i < m_tokens.size() && m_tokens[i].kind == kind; }
    bool isWord(size_t i, QStringView word) const {
        return is(i, Kind::Word) && text(i).compare(word, Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(size_t i, QStringView symbol) const { return is(i, Kind::Symbol) && text(i) == symbol; }

private:
    const QString& m_s;
    std::vector<Token> m_tokens;
};

// Example: 2ndName becomes "2ndName".
QString quotedName(QStringView name) {
    return u'"' + name.toString() + u'"';
}

constexpr QStringView kCaseBlindText = u"TEXT COLLATE NOCASE";

// Translates the tokens of a CREATE TABLE or ALTER TABLE statement and of any other statement alike; the
// column-definition rules apply only where inDefinitions says so.
class Translator {
public:
    explicit Translator(const QString& jetSql) : m_r(jetSql) {}

    // Only the first non-blank tokens decide the mode: CREATE TABLE enables both column-name
    // tracking and type rewriting, ALTER TABLE only type rewriting, until ADD or COLUMN marks a
    // name.
    Translation run() {
        const auto& tokens = m_r.tokens();
        const size_t first = m_r.is(0, Kind::Space) ? m_r.next(0) : 0;
        const bool create = m_r.isWord(first, u"CREATE") && m_r.isWord(m_r.next(first), u"TABLE");
        m_ddl = create || (m_r.isWord(first, u"ALTER") && m_r.isWord(m_r.next(first), u"TABLE"));
        int depth = 0;
        for (size_t i = 0; i < tokens.size(); ++i) {
            const Token& t = tokens[i];
            const QStringView text = m_r.text(t);
            switch (t.kind) {
            case Kind::Literal:
                if (!t.terminated)
                    throw DbError(SQLITE_ERROR, QStringLiteral("Unterminated text in the statement."));
                // Literals become parameters in statement order, so binds[n] matches the n-th "?".
                m_out.sql += u'?';
                m_out.binds << t.value;
                break;
            case Kind::Symbol:
                // Inside the outermost parentheses of a CREATE TABLE, the word after "(" or "," is
                // the next column's name.
                if (text == u"(" && ++depth == 1 && create)
                    m_definitionStart = true;
                else if (text == u")")
                    --depth;
                else if (text == u"," && depth == 1 && create)
                    m_definitionStart = true;
                m_out.sql += text;
                break;
            case Kind::Word:
            case Kind::Number:
            case Kind::Bracketed:
                // word returns the last token it consumed, so the loop's increment skips whatever
                // it swallowed.
                i = word(i);
                break;
            case Kind::Space:
                m_out.sql += text;
                break;
            }
        }
        return m_out;
    }

private:
    // Emits the word at i and whatever belongs to it; returns the index of the last token consumed.
    size_t word(size_t i) {
        const Token& t = m_r.tokens()[i];
        const QStringView text = m_r.text(t);
        // The column name is remembered for the TEXT width check; a plain name starting with a
        // digit is quoted, a bracketed one kept as written.
        if (m_definitionStart) {
            m_definitionStart = false;
            m_column = t.kind == Kind::Bracketed || !text.front().isDigit() ? text.toString() : quotedName(text);
            m_out.sql += m_column;
            return i;
        }
        // Digit-only words are Number tokens and never reach this branch, so only names such as
        // 1stQuarter are quoted.
        if (t.kind == Kind::Word && text.front().isDigit()) {
            m_out.sql += quotedName(text);
            return i;
        }
        // Emits DELETE and swallows everything up to and including the star: "DELETE * FROM t"
        // becomes "DELETE FROM t" with one space left.
        if (m_r.isWord(i, u"DELETE") && m_r.isSymbol(m_r.next(i), u"*")) {
            m_out.sql += text;
            return m_r.next(i);
        }
        if (m_ddl)
            return typeWord(i);
        m_out.sql += text;
        return i;
    }

    size_t typeWord(size_t i) {
        const QStringView text = m_r.text(i);
        // ALTER TABLE t ADD x starts a definition at ADD; in ADD COLUMN x it starts at COLUMN
        // instead, and ADD CONSTRAINT names no column.
        if (m_r.isWord(i, u"COLUMN") ||
            (m_r.isWord(i, u"ADD") && !m_r.isWord(m_r.next(i), u"COLUMN") && !m_r.isWord(m_r.next(i), u"CONSTRAINT"))) {
            m_definitionStart = true;
            m_out.sql += text;
        } else if (m_r.isWord(i, u"IDENTITY")) {
            m_out.sql += u"INTEGER PRIMARY KEY AUTOINCREMENT";
        } else if (m_r.isWord(i, u"WITH") &&
                   (m_r.isWord(m_r.next(i), u"COMP") || m_r.isWord(m_r.next(i), u"COMPRESSION"))) {
            // WITH COMP is dropped with one neighbouring blank: the one after COMP when present,
            // otherwise the one already written before WITH. Example: "a MEMO WITH COMP NOT NULL"
            // becomes "a TEXT COLLATE NOCASE NOT NULL".
            const size_t comp = m_r.next(i);
            if (m_r.is(comp + 1, Kind::Space))
                return comp + 1;
            if (m_out.sql.endsWith(u' '))
                m_out.sql.chop(1);
            return comp;
        } else if (m_r.isWord(i, u"MEMO")) {
            m_out.sql += kCaseBlindText;
        } else if (m_r.isWord(i, u"TEXT")) {
            // A width becomes a length check and its parentheses are dropped: Name TEXT(50) gives
            // Name TEXT COLLATE NOCASE CHECK (length(Name) <= 50). Without a known column or a
            // numeric width, only the type word changes.
            m_out.sql += kCaseBlindText;
            const size_t open = m_r.next(i);
            const size_t width = m_r.next(open);
            const size_t close = m_r.next(width);
            if (!m_column.isEmpty() && m_r.isSymbol(open, u"(") && m_r.is(width, Kind::Number) &&
                m_r.isSymbol(close, u")")) {
                m_out.sql += QStringLiteral(" CHECK (length(%1) <= %2)").arg(m_column, m_r.text(width));
                return close;
            }
        } else {
            m_out.sql += text;
        }
        return i;
    }

    Reader m_r;
    Translation m_out;
    bool m_ddl = false;
    bool m_definitionStart = false;
    QString m_column;
};

bool isComparison(QStringView s) {
    return s == u"=" || s == u"<>" || s == u"<" || s == u">" || s == u"<=" || s == u">=" || s == u"!=";
}

// A bracketed name loses its brackets; any token that is not a name gives "", which the predicate
// sees as the column.
QString columnName(const Reader& r, size_t i) {
    const QStringView text = r.text(i);
    if (r.is(i, Kind::Bracketed))
        return text.mid(1, text.size() - 2).toString();
    return r.is(i, Kind::Word) || r.is(i, Kind::Number) ? text.toString() : QString();
}

// The literals of an INSERT whose column in the column list is secret.
void markInsertedSecrets(const Reader& r, const std::function<bool(const QString&)>& isSecret,
                         std::vector<bool>& secret) {
    const auto& tokens = r.tokens();
    size_t i = r.is(0, Kind::Space) ? r.next(0) : 0;
    if (!r.isWord(i, u"INSERT"))
        return;
    // The first "(" after INSERT is taken as the column list.
    while (i < tokens.size() && !r.isSymbol(i, u"("))
        i = r.next(i);
    QStringList columns;
    for (i = r.next(i); i < tokens.size() && !r.isSymbol(i, u")"); i = r.next(i))
        if (!r.isSymbol(i, u","))
            columns << columnName(r, i);
    while (i < tokens.size() && !r.isWord(i, u"VALUES"))
        i = r.next(i);
    i = r.next(i);
    if (!r.isSymbol(i, u"("))
        return;
    int depth = 0;
    qsizetype position = 0;
    // depth-- == 0 stops at the parenthesis that closes the VALUES list; commas inside nested
    // calls do not advance the position.
    for (i = r.next(i); i < tokens.size(); i = r.next(i)) {
        if (r.isSymbol(i, u"("))
            ++depth;
        else if (r.isSymbol(i, u")") && depth-- == 0)
            break;
        else if (r.isSymbol(i, u",") && depth == 0)
            ++position;
        else if (r.is(i, Kind::Literal) && position < columns.size() && isSecret(columns[position]))
            secret[i] = true;
    }
}

} // namespace

Translation translate(const QString& jetSql) {
    return Translator(jetSql).run();
}

QString maskLiterals(const QString& jetSql, const std::function<bool(const QString& column)>& isSecret) {
    const Reader r(jetSql);
    const auto& tokens = r.tokens();
    std::vector<bool> secret(tokens.size(), false);
    // Indices of non-blank tokens, so "Pwd = 'x'" and "Pwd='x'" look alike to the neighbour test.
    std::vector<size_t> significant;
    for (size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind != Kind::Space)
            significant.push_back(i);
    // column op literal, and literal op column
    for (size_t k = 0; k < significant.size(); ++k) {
        const size_t i = significant[k];
        if (tokens[i].kind != Kind::Literal)
            continue;
        // The literal is masked when a comparison and a secret column sit just before it or just
        // after it, as in 'x' = Pwd.
        const bool before =
            k >= 2 && isComparison(r.text(significant[k - 1])) && isSecret(columnName(r, significant[k - 2]));
        const bool after = k + 2 < significant.size() && isComparison(r.text(significant[k + 1])) &&
                           isSecret(columnName(r, significant[k + 2]));
        secret[i] = before || after;
    }
    markInsertedSecrets(r, isSecret, secret);

    QString out;
    out.reserve(jetSql.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        const QStringView text = r.text(tokens[i]);
        if (secret[i])
            out += text.front() + QStringLiteral("***") + text.front();
        else
            out += text;
    }
    return out;
}

// Null in any letter case gives a null variant, a quoted text a string, an optional minus and
// digits a 64-bit integer; anything else gives nothing.
std::optional<QVariant> literalValue(const QString& jetLiteral) {
    if (jetLiteral.compare(QStringLiteral("Null"), Qt::CaseInsensitive) == 0)
        return QVariant();
    const qsizetype size = jetLiteral.size();
    if (size >= 2 && (jetLiteral.front() == u'"' || jetLiteral.front() == u'\'') &&
        jetLiteral.back() == jetLiteral.front()) {
        const QChar quote = jetLiteral.front();
        const QString doubled(2, quote);
        QString inner = jetLiteral.sliced(1, size - 2);
        // Each quote inside must come doubled, or the text would end before the closing one.
        if (QString(inner).remove(doubled).contains(quote))
            return std::nullopt;
        return QVariant(inner.replace(doubled, QString(quote)));
    }
    const QStringView digits =
        jetLiteral.startsWith(u'-') ? QStringView(jetLiteral).sliced(1) : QStringView(jetLiteral);
    bool whole = false;
    const qint64 number = jetLiteral.toLongLong(&whole);
    // The digit check rejects what toLongLong accepts but Jet would not, such as surrounding
    // blanks or +5; 4.5 and values beyond 64 bits also give nothing.
    if (!whole || !allDigits(digits))
        return std::nullopt;
    return QVariant(number);
}

} // namespace jetsql
