/*
 * Keeps the installed notification handler and sender look-ups behind Ports whose defaults do
 * nothing or refuse. It also wraps the look-ups so that a throwing look-up yields an unknown name
 * or a sender who is no administrator.
 */
#include "net/notificationhandler.h"

#include "platform/port.h"
#include "util/trap.h"

namespace {

constexpr qint32 kFullAdministrator = 2;
const QString kUnknownName = QStringLiteral("<UNKOWN>");

NotificationHandler g_idle;
Port<NotificationHandler> g_handler{g_idle};

SenderLookups g_refusing;
Port<SenderLookups> g_lookups{g_refusing};

} // namespace

// Each default action ignores its arguments and does nothing.
void NotificationHandler::openNoteIndirect(qint32, const QString&, const QString&, const QString&, const QString&) {}
void NotificationHandler::getNewNote(const QString&, const QString&, const QString&) {}
void NotificationHandler::getNewPhoneMessage(const QString&, const QString&, const QString&) {}
void NotificationHandler::getNewVacationRequest(const QString&, const QString&, const QString&) {}
void NotificationHandler::userDisconnect() {}
void NotificationHandler::mnuConnect_Click() {}
void NotificationHandler::loadAdminSettings() {}

NotificationHandler* setNotificationHandler(NotificationHandler* handler) {
    return g_handler.install(handler);
}

NotificationHandler& notificationHandler() {
    return g_handler.get();
}

// Only 0 and -1 get their own names. Every other id is unknown, which makes every real sender
// unknown until look-ups are installed.
QString SenderLookups::userName(qint32 lngUserID) {
    if (lngUserID == 0)
        return QStringLiteral("<SYSTEM>");
    if (lngUserID == -1)
        return QStringLiteral("<NO USER>");
    return kUnknownName;
}

qint32 SenderLookups::adminLevel(qint32) {
    return 0;
}

SenderLookups* setSenderLookups(SenderLookups* lookups) {
    return g_lookups.install(lookups);
}

// A look-up that throws is traced and read as the unknown name, so callers see no exception.
QString senderName(qint32 lngUserID) {
    try {
        return g_lookups.get().userName(lngUserID);
    } catch (...) {
        traceFailure("senderName");
        return kUnknownName;
    }
}

// Needs both an id of 1 or more and a name other than the unknown one. With the default look-ups
// no id passes, since ids of 1 or more get "<UNKOWN>".
bool isKnownSender(qint32 lngUserID) {
    return lngUserID >= 1 && senderName(lngUserID) != kUnknownName;
}

// Only level 2 counts. The default gives 0, and a throwing look-up gives false.
bool isFullAdministratorSender(qint32 lngUserID) {
    try {
        return g_lookups.get().adminLevel(lngUserID) == kFullAdministrator;
    } catch (...) {
        traceFailure("isFullAdministratorSender");
        return false;
    }
}
