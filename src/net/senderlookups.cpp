#include "net/senderlookups.h"

#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "dictionary/namesortfield.h"
#include "dictionary/tables.h"
#include "net/notificationhandler.h"
#include "session/classMyPreferences.h"

#include <optional>

namespace {

const QString kUnknown = QStringLiteral("<UNKOWN>");

// The user's value read from the database file itself: an offline client's shared recordsets hold nobody, and it
// still hears notifications, an administrator's reconnect among them. Nothing while online, for the special
// users, and when the file does not answer.
std::optional<Variant> valueFromFile(qint32 lngUserID, const classTableFields& column) {
    if (gcnDatabase.isOpen() || lngUserID < 1)
        return std::nullopt;
    const Recordset row =
        querySQLOnFile(QStringLiteral("SELECT ") + column.strName + QStringLiteral(" FROM ") + tableE.strName +
                           QStringLiteral(" WHERE ") + filterNumber(fieldE3, lngUserID),
                       gobjMyPreferences.strDbLocation);
    if (!row.isOpen() || row.eof())
        return std::nullopt;
    return decodeFromDB(row.field(column.strName), column.lngID);
}

} // namespace

QString DatabaseSenderLookups::userName(qint32 lngUserID) {
    const QString name = getUserName(lngUserID);
    if (name != kUnknown)
        return name;
    const std::optional<Variant> stored = valueFromFile(lngUserID, nameSortColumn());
    return stored ? stored->toText().value_or(kUnknown) : kUnknown;
}

qint32 DatabaseSenderLookups::adminLevel(qint32 lngUserID) {
    if (const std::optional<Variant> stored = valueFromFile(lngUserID, fieldE1))
        return stored->toInt32().value_or(0);
    return getUserAdminLevel(getUserName(lngUserID));
}
