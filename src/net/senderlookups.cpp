#include "net/senderlookups.h"

#include "db/modBrevantixGets.h"
#include "net/notificationhandler.h"

void installDatabaseSenderLookups() {
    setSenderLookups({getUserName, [](qint32 id) { return getUserAdminLevel(getUserName(id)); }});
}
