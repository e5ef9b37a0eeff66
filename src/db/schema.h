#pragma once

#include "dictionary/classTableFields.h"
#include "dictionary/tables.h"

#include <QString>

// The four column types of the shared database.
enum class ColumnType { Int, Text, Memo, Identity };

// "code type-clause": "A2 INT NULL", "A7 TEXT(25) WITH COMP NULL" (the width is the field's lngMaxLengthDB),
// "A1 MEMO WITH COMP NULL", "E3 IDENTITY".
QString columnDefinition(const classTableFields& field, ColumnType type);

// "ALTER TABLE t ADD COLUMN " and the column's definition.
QString addColumnStatement(const TableDescriptor& table, const classTableFields& field, ColumnType type);

// The table whose one-letter name is strTable exactly (letter case included); nullptr for any other text.
const TableDescriptor* findTable(const QString& strTable);

// Creates one of the fourteen tables in the database file at strPath: its CREATE TABLE statement, for table A
// one ALTER TABLE statement per further column, for N, P and V the recipient index, for G and B the seed row. Each
// statement runs on the file by itself; the first failure ends it with false and leaves what ran before. False, with
// nothing run, for a letter that names no table.
bool createTable(const QString& strTable, const QString& strPath);
