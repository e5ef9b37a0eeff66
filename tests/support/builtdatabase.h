#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A shared database file built the way a new one is: an empty file, the fourteen tables from the dictionary
// through createTable (with the group "All" and the welcome post), then one settings row.

// The settings row's identity; every other column holds its field's default.
struct SettingsRow {
    QString databaseID = QStringLiteral("K4Q7Z2M9X1B8");
    QString name = QStringLiteral("Front Office");
    QString created = QStringLiteral("03/04/2024 09:15:00 AM");
    QString version = QStringLiteral("2.0.2");
    QString minClientVersion = QStringLiteral("2.0.1");
    qint32 mode = 1;
    QString dbPassword; // A63: a verifier or ""
};

// The INSERT of a settings row with every column of table A, values coded for their columns.
QString settingsRowInsert(const SettingsRow& row);

class BuiltDatabase {
public:
    BuiltDatabase() = default;
    // The file in a new folder in the given one.
    explicit BuiltDatabase(const QString& parent) : dir(parent + QStringLiteral("/database-XXXXXX")) {}

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shared.dat"));

    // The file with the tables in the order of a new database (the welcome post dated by the first build of
    // the test program), and a settings row unless row is null; false at the first failure. Builds the
    // dictionary first when needed.
    bool build(const SettingsRow* row);
    bool build() {
        const SettingsRow row;
        return build(&row);
    }
    // Runs statements in the Jet dialect on the file on a connection of its own, past the runners (nothing
    // traced or counted); false at the first failure.
    bool execute(const QStringList& jetStatements) const;
    // The first cell of a query's first row as the engine holds it, read past the runners; "" without one.
    QString cell(const QString& jetQuery) const;
    // The file's column names of a table, in their order.
    QStringList columns(const QString& table) const;
};

// The fourteen table letters in the order a new database creates them.
QStringList newDatabaseTableOrder();
