/*
 * Moves a stored client version along the upgrade chain and saves the result only when it compares
 * newer, so an equal or older result writes nothing.
 */
#include "startup/clientversion.h"

#include "db/upgrade.h"
#include "startup/registryvalues.h"

QString upgradeClientVersion(const QString& strVersion) {
    const QString current = clientVersionAlongChain(strVersion);
    if (compareVersions(current, strVersion) == 1) // moved forward along the chain
        setRegClientVersion(current);
    return current;
}
