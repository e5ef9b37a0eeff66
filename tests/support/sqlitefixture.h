#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Small real database files for tests. The connection never creates a file, so fixtures make them here.

// Creates a database file holding nothing; false when it could not be made.
bool createEmptyDatabase(const QString& path);
// Creates a database file and runs the Jet-dialect statements on it in order; false at the first failure.
bool createDatabase(const QString& path, const QStringList& jetStatements);
// CREATE TABLE statements for the tables behind the shared recordsets (A, E, G, M, N, P, V, W, H, B), with
// the global group "All" as group 1.
QStringList sharedTablesSchema();

// A database file in a private temporary folder that goes with the object.
class TempDatabase {
public:
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shared.dat"));

    bool create(const QStringList& jetStatements) { return dir.isValid() && createDatabase(path, jetStatements); }
    // Another path in the same folder.
    QString file(const QString& name) const { return dir.filePath(name); }
};
