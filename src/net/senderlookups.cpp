#include "net/senderlookups.h"

#include "db/modBrevantixGets.h"
#include "net/notificationhandler.h"

namespace {

class DatabaseSenderLookups : public SenderLookups {
public:
    QString userName(qint32 lngUserID) override { return getUserName(lngUserID); }
    qint32 adminLevel(qint32 lngUserID) override { return getUserAdminLevel(getUserName(lngUserID)); }
};

} // namespace

void installDatabaseSenderLookups() {
    static DatabaseSenderLookups lookups;
    setSenderLookups(&lookups);
}
