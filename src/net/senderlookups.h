#pragma once

#include "net/notificationhandler.h"

// Judges the senders of notifications by the users of the open database, and by the database file while offline.
class DatabaseSenderLookups : public SenderLookups {
public:
    QString userName(qint32 lngUserID) override;
    qint32 adminLevel(qint32 lngUserID) override;
};
