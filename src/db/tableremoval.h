#pragma once

#include <QString>

// Runs "DROP TABLE x" on the database file at strPath for one of the fourteen table letters (letter case
// included). False for any other text, without touching the file, and when the statement failed.
bool dropTable(const QString& strTable, const QString& strPath);

// Makes every text and memo column of the file accept the empty text. SQLite's text columns accept it
// already, so this only checks that the file opens as a database: true when it does.
bool allowZeroLengthFields(const QString& strPath);
