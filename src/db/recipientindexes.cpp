/*
 * Names the recipient columns of tables N, P and V and builds a "CREATE INDEX IF NOT EXISTS" for
 * each, named "idx" followed by the column name. createMissingRecipientIndexes reads the index
 * names listed in sqlite_master and creates only those absent. It lowers the connection's lock
 * wait for its own duration, and a scope guard restores the old wait on every exit, including an
 * exception.
 */
#include "db/recipientindexes.h"

#include "dictionary/fields.h"
#include "platform/connection.h"

#include <QScopeGuard>
#include <QStringList>
#include <exception>

namespace {

struct RecipientColumn {
    const TableDescriptor* table;
    const classTableFields* column;
};

const RecipientColumn kRecipientColumns[] = {
    {&tableN, &fieldN8},
    {&tableP, &fieldP13},
    {&tableV, &fieldV11},
};

// A missing index waits no longer than this for another workstation's lock: the connect that creates it runs
// on the interface thread.
constexpr int kIndexLockWaitMs = 200;

QString indexName(const RecipientColumn& r) {
    // The name is derived from the column, so the presence check and the CREATE statement agree.
    return QStringLiteral("idx") + r.column->strName;
}

QStringList presentIndexes(Connection& connection) {
    const auto rows = connection.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"));
    QStringList names;
    for (qsizetype row = 0; row < rows->rowCount; ++row)
        names << rows->value(row, 0).toString();
    return names;
}

} // namespace

QString recipientIndexStatement(const TableDescriptor& table) {
    for (const RecipientColumn& r : kRecipientColumns) {
        // Descriptors are matched by address, so only the three listed descriptor objects qualify.
        if (r.table != &table)
            continue;
        return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
            .arg(indexName(r), table.strName, r.column->strName);
    }
    return QString();
}

void createMissingRecipientIndexes(Connection& connection) {
    const int wait = connection.lockWait();
    // The old wait is read before lowering it, so the guard can put it back.
    connection.setLockWait(kIndexLockWaitMs);
    const auto restore = qScopeGuard([&] { connection.setLockWait(wait); });
    // The first exception leaves the loop; indexes after it are not tried in this connect.
    try {
        const QStringList present = presentIndexes(connection);
        for (const RecipientColumn& r : kRecipientColumns)
            if (!present.contains(indexName(r), Qt::CaseInsensitive))
                connection.execute(recipientIndexStatement(*r.table));
    } catch (const std::exception&) {
        // A busy file keeps the rest for a later connect.
    }
}
