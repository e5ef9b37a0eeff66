#pragma once

#include "dictionary/classTableFields.h"
#include "dictionary/tables.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

// One INSERT statement built from the dictionary, column by column:
// "INSERT INTO T (C1, C2) VALUES (v1, v2)". Every value passes encodeForDB with its own column's field number;
// a text stands between two gstrQuote characters, a number bare. A table or column whose descriptor was never
// built, or a value that cannot be coded, throws std::runtime_error, so that no half-made statement runs.
// Giving a column again replaces its value in place: rows of one shape are then made from one statement, each
// coding only the values that differ.
class InsertStatement {
public:
    explicit InsertStatement(const TableDescriptor& table);

    // lngEncryptCode selects the cipher key of an enciphered column; without it the column's own.
    InsertStatement& text(const classTableFields& column, const QString& value,
                          std::optional<qint32> lngEncryptCode = std::nullopt);
    // A text already coded for its column (sqlCoded), as text() would store it.
    InsertStatement& codedText(const classTableFields& column, const QString& coded);
    InsertStatement& number(const classTableFields& column, const Variant& value);
    InsertStatement& number(const classTableFields& column, qint32 value) {
        return number(column, Variant::fromInt32(value));
    }

    QString sql() const;
    // The statement with "?" in place of each value, and the values as the engine reads them from sql(); nothing
    // when a value is not one that binds as it reads (jetsql::literalValue).
    QString shape() const;
    std::optional<QList<QVariant>> boundValues() const;

private:
    // value as coded, quoted when it stands between quotes in the text; bound as the engine reads it, if it binds.
    void add(const classTableFields& column, QString value, bool quoted, std::optional<QVariant> bound);

    // Texts are kept coded but unquoted: a row stored through its shape never needs its full text.
    struct Column {
        qint32 id;
        QString name;
        QString value;
        bool quoted;
        std::optional<QVariant> bound;
    };

    QString m_table;
    QList<Column> m_columns;
    // boundValues() while every value binds, kept in step with the columns: rows made one after another replace a
    // few values in place.
    mutable std::optional<QList<QVariant>> m_values;
    // Kept while only values change: the shape is the same for every row of one set of columns.
    mutable QString m_shape;
};

// Builds the statement and runs it with executeBoundSQL (executeSQL when its values do not bind); a statement that
// cannot be built gives false without running anything or showing a message.
bool runInsert(const std::function<InsertStatement()>& build);
// Runs a statement already built, as above.
bool runInsert(const InsertStatement& statement);
