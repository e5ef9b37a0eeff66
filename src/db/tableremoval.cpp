#include "db/tableremoval.h"

#include "db/runners.h"
#include "db/schema.h"
#include "platform/connection.h"

#include <exception>

bool dropTable(const QString& strTable, const QString& strPath) {
    try {
        const TableDescriptor* table = findTable(strTable);
        return table && executeSQLOnFile(QStringLiteral("DROP TABLE ") + table->strName, strPath);
    } catch (const std::exception&) {
        return false;
    }
}

bool allowZeroLengthFields(const QString& strPath) {
    // The original engine refused "" in a text column until each column was switched to allow it; SQLite
    // has no such switch, so there is nothing to change. The new database and the upgrade still expect a
    // missing or broken file to be reported.
    try {
        Connection file;
        file.open(strPath);
        file.close();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
