/*
 * Checks user ids against the user look-ups, treating ids of 0 or below, and the "<UNKOWN>" name,
 * as no user.
 */
#include "net/knownuser.h"

#include "db/modBrevantixGets.h"

namespace {

const QString kUnknown = QStringLiteral("<UNKOWN>");

} // namespace

bool isKnownUser(qint32 lngUserID) {
    return lngUserID > 0 && getUserName(lngUserID) != kUnknown;
}

// Reads all names in one call and pairs them with the ids by position. An empty list gives true.
bool areKnownUsers(const QList<qint32>& ids) {
    const QStringList names = getUserNames(ids);
    for (qsizetype i = 0; i < ids.size(); ++i)
        if (ids[i] <= 0 || names[i] == kUnknown)
            return false;
    return true;
}
