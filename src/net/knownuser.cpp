#include "net/knownuser.h"

#include "db/modBrevantixGets.h"

bool isKnownUser(qint32 lngUserID) {
    return lngUserID > 0 && getUserName(lngUserID) != QStringLiteral("<UNKOWN>");
}
