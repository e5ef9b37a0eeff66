#include "db/tableremoval.h"

#include "db/runners.h"
#include "db/schema.h"
#include "platform/connection.h"
#include "util/trap.h"

bool dropTable(const QString& strTable, const QString& strPath) {
    return trapped("dropTable", false, [&] {
        const TableDescriptor* table = findTable(strTable);
        return table && executeSQLOnFile(QStringLiteral("DROP TABLE ") + table->strName, strPath);
    });
}

bool allowZeroLengthFields(const QString& strPath) {
    // SQLite takes "" in any text column, so there is no column to switch; the new database and the upgrade
    // still expect a missing or broken file to be reported.
    return trapped("allowZeroLengthFields", false, [&] {
        Connection file;
        file.open(strPath);
        file.close();
        return true;
    });
}
