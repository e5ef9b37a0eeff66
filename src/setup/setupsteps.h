#pragma once

#include <QString>

// The checks of the database setup wizard's steps, with their messages and question. Each failed check shows
// its message (exclamation icon) and gives false.

// The location step: a path, a folder everyone can write to, a file name, and for an existing file the
// overwrite question. Answering No empties strPath.
bool checkDatabaseLocation(QString& strPath);

// The name step: a name, without a double quote.
bool checkDatabaseName(const QString& strName);

// A chosen file as the path box holds it: ".dat" appended unless it ends in ".dat" exactly (letter case
// included).
QString withDatabaseExtension(const QString& strFile);
