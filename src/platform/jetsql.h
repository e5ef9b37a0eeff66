#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

// Reading of the Jet-dialect statements that the program builds, for the SQLite engine underneath.
namespace jetsql {

struct Translation {
    QString sql;       // the statement for SQLite, every text literal replaced by "?"
    QStringList binds; // the literals' texts, in the order of their "?"
};

// Translates one statement. Throws DbError when the text cannot be read (an unterminated literal).
//  - every quoted literal ("..." or '...', the quote doubled inside) becomes a bound parameter;
//  - DELETE * FROM becomes DELETE FROM;
//  - in CREATE TABLE and ALTER TABLE: IDENTITY becomes INTEGER PRIMARY KEY AUTOINCREMENT, WITH COMP is
//    dropped, MEMO and TEXT become case-blind text, and TEXT(n) keeps n as a check on the value's length;
//  - column names that start with a digit are quoted (in a column definition even when all digits).
Translation translate(const QString& jetSql);

// The value that one literal standing alone (a value of an INSERT, say) gives the engine once translated: a
// quoted text, a whole number that fits 64 bits (a leading minus allowed) or Null (an invalid QVariant); nothing
// for anything else.
std::optional<QVariant> literalValue(const QString& jetLiteral);

// The statement with the literal compared with, assigned to or inserted into a column for which isSecret
// answers true replaced by a masked one; everything else unchanged. Never throws.
QString maskLiterals(const QString& jetSql, const std::function<bool(const QString& column)>& isSecret);

} // namespace jetsql
