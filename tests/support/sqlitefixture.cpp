/*
 * Builds small SQLite files for tests: createEmptyDatabase makes the file, and createDatabase then
 * opens it through the program's Connection and runs Jet-dialect statements in order.
 * sharedTablesSchema supplies those statements for the shared tables, most of them generated by
 * createTable from a letter, a column count, a key column and the integer columns.
 */
#include "support/sqlitefixture.h"

#include "platform/connection.h"

#include <exception>
#include <sqlite3.h>

namespace {

// "CREATE TABLE X (X1 type, X2 type, ...)" with the key column an IDENTITY, the listed ones INT and every
// other a text of 50.
QString createTable(const QString& letter, int columns, int key, const QList<int>& integers) {
    // Example: createTable("B", 8, 1, {2}) gives B1 IDENTITY, B2 INT NULL and B3 to B8 TEXT(50)
    // WITH COMP NULL.
    QStringList definitions;
    for (int n = 1; n <= columns; ++n) {
        const QString code = letter + QString::number(n);
        // The key is tested first, so a key column that is also listed as an integer stays
        // IDENTITY.
        if (n == key)
            definitions << code + " IDENTITY";
        else if (integers.contains(n))
            definitions << code + " INT NULL";
        else
            definitions << code + " TEXT(50) WITH COMP NULL";
    }
    return "CREATE TABLE " + letter + " (" + definitions.join(", ") + ")";
}

} // namespace

bool createEmptyDatabase(const QString& path) {
    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    bool ok = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    // A database file is written only once something is stored in it.
    ok = ok && sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Closed whether or not opening worked; sqlite3_close accepts a null handle.
    sqlite3_close(db);
    return ok;
}

bool createDatabase(const QString& path, const QStringList& jetStatements) {
    if (!createEmptyDatabase(path))
        return false;
    // Any std::exception from opening or from a statement makes the result false; statements that
    // already ran stay in the file.
    try {
        Connection connection;
        connection.open(path);
        for (const QString& statement : jetStatements)
            connection.execute(statement);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The closing INSERT runs after G exists, so "All" gets the first identity value in G1.
QStringList sharedTablesSchema() {
    return {
        "CREATE TABLE A (A1 MEMO WITH COMP NULL, A7 TEXT(50) WITH COMP NULL, A62 INT NULL, A63 TEXT(250) WITH "
        "COMP NULL)",
        createTable("E", 25, 3, {1, 4, 20, 22}),
        "CREATE TABLE G (G1 IDENTITY, G2 TEXT(125) WITH COMP NULL, G4 TEXT(50) WITH COMP NULL, G3 INT NULL)",
        "CREATE TABLE M (M1 INT NULL, M2 INT NULL)",
        createTable("N", 8, 3, {2, 5, 8}),
        createTable("P", 23, 16, {13, 20, 23}),
        createTable("V", 11, 3, {2, 6, 11}),
        createTable("W", 10, 2, {4, 7, 8}),
        createTable("H", 5, 2, {}),
        createTable("B", 8, 1, {2}),
        "INSERT INTO G (G3, G2) VALUES (0, \"All\")",
    };
}
