#pragma once

#include <QString>
#include <stdexcept>

// A failure of the data-access layer: a number and a description, as the database engine reported them or,
// for recordset operations, one of the numbers below. Callers trap it and return their own failure value.
class DbError : public std::runtime_error {
public:
    // Numbers of the recordset layer; engine failures carry SQLite's extended result codes (all below these).
    enum Number : qint32 {
        ObjectClosed = 93704,
        NoCurrentRow = 93021,
        FieldNotFound = 93265,
        BadArgument = 93001,
        NotAllowedOpen = 93705,
        NoConnection = 93709,
    };

    DbError(qint32 number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description) {}

    qint32 number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    qint32 m_number;
    QString m_description;
};
