#include "db/recipientindexes.h"

#include "dictionary/fields.h"
#include "platform/connection.h"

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

} // namespace

QString recipientIndexStatement(const TableDescriptor& table) {
    for (const RecipientColumn& r : kRecipientColumns) {
        if (r.table != &table)
            continue;
        // When present, the statement only reads the schema: it waits for no other client's write.
        return QStringLiteral("CREATE INDEX IF NOT EXISTS idx%1 ON %2 (%1)").arg(r.column->strName, table.strName);
    }
    return QString();
}

void createMissingRecipientIndexes(Connection& connection) {
    for (const RecipientColumn& r : kRecipientColumns) {
        try {
            connection.execute(recipientIndexStatement(*r.table));
        } catch (const std::exception&) {
        }
    }
}
