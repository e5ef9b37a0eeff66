#include "net/notificationhandler.h"

namespace {

constexpr qint32 kFullAdministrator = 2;
const QString kUnknownName = QStringLiteral("<UNKOWN>");

NotificationHandler g_idle;
NotificationHandler* g_handler = &g_idle;

QString specialOrUnknownName(qint32 id) {
    if (id == 0)
        return QStringLiteral("<SYSTEM>");
    if (id == -1)
        return QStringLiteral("<NO USER>");
    return kUnknownName;
}

SenderLookups& lookups() {
    static SenderLookups l{specialOrUnknownName, [](qint32) { return 0; }};
    return l;
}

} // namespace

void NotificationHandler::openNoteIndirect(qint32, const QString&, const QString&, const QString&, const QString&) {}
void NotificationHandler::getNewNote(const QString&, const QString&, const QString&) {}
void NotificationHandler::getNewPhoneMessage(const QString&, const QString&, const QString&) {}
void NotificationHandler::getNewVacationRequest(const QString&, const QString&, const QString&) {}
void NotificationHandler::userDisconnect() {}
void NotificationHandler::mnuConnect_Click() {}
void NotificationHandler::loadAdminSettings() {}

void setNotificationHandler(NotificationHandler* handler) {
    g_handler = handler ? handler : &g_idle;
}

NotificationHandler& notificationHandler() {
    return *g_handler;
}

void setSenderLookups(const SenderLookups& given) {
    lookups().userName = given.userName ? given.userName : specialOrUnknownName;
    lookups().adminLevel = given.adminLevel ? given.adminLevel : [](qint32) { return 0; };
}

QString senderName(qint32 lngUserID) {
    try {
        return lookups().userName(lngUserID);
    } catch (...) {
        return kUnknownName;
    }
}

bool isKnownSender(qint32 lngUserID) {
    return lngUserID >= 1 && senderName(lngUserID) != kUnknownName;
}

bool isFullAdministratorSender(qint32 lngUserID) {
    try {
        return lookups().adminLevel(lngUserID) == kFullAdministrator;
    } catch (...) {
        return false;
    }
}
