#include "support/dictionaryfixture.h"

#include "db/sqlvalues.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "platform/jetsql.h"
#include "posting/insertstatement.h"
#include "session/runstate.h"

#include <gtest/gtest.h>

namespace {

class SwapQuotesGuard {
public:
    explicit SwapQuotesGuard(bool swap) : m_saved(gbolSwapQuotes) { gbolSwapQuotes = swap; }
    ~SwapQuotesGuard() { gbolSwapQuotes = m_saved; }

private:
    bool m_saved;
};

struct Note {
    QString subject;
    QString message;
    QString time;
    Variant read;
};

InsertStatement noteStatement(const Note& note) {
    return InsertStatement(tableN)
        .number(fieldN2, 1)
        .number(fieldN8, 7)
        .text(fieldN6, note.subject, 7)
        .text(fieldN4, note.message, 7)
        .text(fieldN7, note.time)
        .number(fieldN5, note.read);
}

// The statement as its values stand in statement text, one literal each.
QStringList literalsOf(const Note& note) {
    return {sqlBare(fieldN2, Variant::fromInt32(1)),
            sqlBare(fieldN8, Variant::fromInt32(7)),
            sqlText(fieldN6, note.subject, 7),
            sqlText(fieldN4, note.message, 7),
            sqlText(fieldN7, note.time),
            sqlBare(fieldN5, note.read)};
}

} // namespace

// The text is what the trace shows and what runs when a value does not bind; the bound values must be what the
// engine reads from that text, and the shape the same statement with markers.
TEST(InsertStatement, TextShapeAndBoundValuesAgree) {
    buildDictionaryOnce();
    const Note notes[] = {
        {"Lunch", "At noon", "09:05:31 AM", Variant::fromInt32(0)},
        {"Say \"hi\"", "O'Neil's \"\"quoted\"\"", "\"", Variant::fromInt32(-3)},
        {"", "   ", " padded ", Variant::fromInt16(1)},
        {"þÿ\u0125\uE000", "中文 😀", "'", Variant::null()},
        {"x", "y", "z", Variant::fromDouble(2.5)}, // stands in the text but does not bind
    };
    for (bool swap : {true, false}) {
        const SwapQuotesGuard guard(swap);
        for (const Note& note : notes) {
            SCOPED_TRACE(note.subject.toStdString() + (swap ? " swapped" : " as typed"));
            const QStringList literals = literalsOf(note);
            const InsertStatement statement = noteStatement(note);
            EXPECT_EQ(statement.sql(), "INSERT INTO N (N2, N8, N6, N4, N7, N5) VALUES (" + literals.join(", ") + ")");
            EXPECT_EQ(statement.shape(), "INSERT INTO N (N2, N8, N6, N4, N7, N5) VALUES (?, ?, ?, ?, ?, ?)");
            std::optional<QList<QVariant>> read = QList<QVariant>();
            for (const QString& literal : literals) {
                const std::optional<QVariant> value = jetsql::literalValue(literal);
                if (!value) {
                    read.reset();
                    break;
                }
                *read << *value;
            }
            EXPECT_EQ(statement.boundValues(), read);
        }
    }
}

// Rows of one shape are made from one statement: giving its columns again must give the statement those values
// would have made, a value that does not bind included, in the columns' first order.
TEST(InsertStatement, ColumnsGivenAgainTakeTheNewValuesInPlace) {
    buildDictionaryOnce();
    const Note notes[] = {
        {"Lunch", "At noon", "09:05:31 AM", Variant::fromInt32(0)},
        {"x", "y", "z", Variant::fromDouble(2.5)},
        {"Say \"hi\"", "中文 😀", "'", Variant::null()},
    };
    for (const Note& first : notes) {
        for (const Note& then : notes) {
            SCOPED_TRACE(first.subject.toStdString() + " then " + then.subject.toStdString());
            InsertStatement statement = noteStatement(first);
            const QString firstShape = statement.shape();
            statement.number(fieldN5, then.read)
                .text(fieldN7, then.time)
                .text(fieldN4, then.message, 7)
                .text(fieldN6, then.subject, 7);
            const InsertStatement fresh = noteStatement(then);
            EXPECT_EQ(statement.sql(), fresh.sql());
            EXPECT_EQ(statement.shape(), firstShape);
            EXPECT_EQ(statement.boundValues(), fresh.boundValues());
        }
    }
}
