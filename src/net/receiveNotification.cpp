#include "net/receiveNotification.h"

#include "dictionary/constants.h"
#include "net/announcementqueue.h"
#include "net/checkedcount.h"
#include "net/datagram.h"
#include "net/notificationhandler.h"
#include "net/notificationmode.h"
#include "net/notificationsocket.h"
#include "net/notifytag.h"
#include "net/recipientlist.h"
#include "net/replayguard.h"
#include "net/senderkey.h"
#include "net/token.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/udpsocket.h"
#include "platform/variant.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/statistics.h"
#include "util/debuglog.h"
#include "util/textutil.h"
#include "util/trap.h"

#include <functional>
#include <utility>

namespace {

struct Received {
    qint32 sender = 0;
    qint32 mode = 0;
    NotificationDatagram fields;
};

std::optional<Received> split(const QString& text) {
    // The subject and the message may be missing; the fields before them read "__err__" then.
    const QStringList field = getDelimitedFields(text, 9, gstrFieldSeparator, 8);
    Received r;
    NotificationDatagram& f = r.fields;
    f = {field[0], field[1], field[2], field[3], field[4], field[5], field[6], field[7], field[8]};
    const auto sender = Variant(f.strSender).toInt32();
    const auto mode = Variant(f.strMode).toInt32();
    if (!sender || !mode)
        return std::nullopt;
    r.sender = *sender;
    r.mode = *mode;
    return r;
}

// The address the datagrams of this workstation carry, as the sender writes it.
QString ownAddress() {
    const UdpSendReceive* socket = winsockUDPSendReceive();
    return socket ? socket->localIP() : localIPAddress();
}

bool isAnnouncement(qint32 mode) {
    return mode >= modeNumber(NotificationMode::LiveNote) && mode <= modeNumber(NotificationMode::NewVacationRequest);
}

// Announcements from this workstation act at once; those from another computer wait their turn after the random
// response wait, dropped when the queue is full. The handler is looked up when they act: the window behind it may
// have gone meanwhile.
void afterWait(bool fromThisWorkstation, std::function<void()> action) {
    if (fromThisWorkstation)
        action();
    else
        queueAnnouncement(std::move(action));
}

void dispatch(const Received& r, bool fromThisWorkstation) {
    const NotificationDatagram& f = r.fields;
    // A stored record: the handler finds it by the sender's name and the date and time it was stored with.
    auto announce = [&](void (NotificationHandler::*getNew)(const QString&, const QString&, const QString&)) {
        afterWait(fromThisWorkstation, [getNew, sender = r.sender, date = f.strDate, time = f.strTime] {
            (notificationHandler().*getNew)(senderName(sender), date, time);
        });
    };
    switch (static_cast<NotificationMode>(r.mode)) {
    case NotificationMode::LiveNote:
        if (isKnownSender(r.sender))
            notificationHandler().openNoteIndirect(r.sender, f.strTime, f.strDate, f.strSubject, f.strMessage);
        return;
    case NotificationMode::NewNote:
        return announce(&NotificationHandler::getNewNote);
    case NotificationMode::NewPhoneMessage:
        return announce(&NotificationHandler::getNewPhoneMessage);
    case NotificationMode::NewVacationRequest:
        return announce(&NotificationHandler::getNewVacationRequest);
    case NotificationMode::Disconnect:
        if (isFullAdministratorSender(r.sender))
            notificationHandler().userDisconnect();
        return;
    case NotificationMode::Reconnect:
        if (isFullAdministratorSender(r.sender))
            afterWait(fromThisWorkstation, [] { notificationHandler().mnuConnect_Click(); });
        return;
    case NotificationMode::TokenClaim:
        tokenClaimedBy(r.sender, f.strDate, f.strTime);
        return;
    case NotificationMode::TokenRelease:
        clearToken();
        return;
    case NotificationMode::SettingsChanged:
        afterWait(fromThisWorkstation, [] { notificationHandler().loadAdminSettings(); });
        return;
    case NotificationMode::TokenRefresh:
        tokenRefreshedAt(f.strDate, f.strTime);
        return;
    default:
        return;
    }
}

// The datagrams this client accepted: the memory a test installed, or by default one kept in the user's own files so
// that a restart lets no copy in. The default is read when the first datagram needs it, so that a run that hears
// none reads and writes no file; it writes what waits when the process exits. The plain pointer to it outlives it:
// a closing step that comes later at exit finds it gone, not destroyed.
ReplayGuard* g_installedMemory = nullptr;
ReplayGuard* g_defaultMemory = nullptr;

struct DefaultMemory {
    DefaultMemory() { g_defaultMemory = &guard; }
    ~DefaultMemory() { g_defaultMemory = nullptr; }
    ReplayGuard guard{replayMemoryPath()};
};

ReplayGuard& acceptedDatagrams() {
    if (g_installedMemory)
        return *g_installedMemory;
    static DefaultMemory memory;
    return memory.guard;
}

void receive(const QByteArray& datagram) {
    // A copy of a datagram accepted before costs no more than reading its seal.
    const auto sealed = notifytag::readSeal(datagram);
    if (!sealed || acceptedDatagrams().remembers(sealed->seal.sealedAt, sealed->seal.tag))
        return;
    if (!notifytag::isGenuine(*sealed))
        return;
    const auto text = decodeNotification(sealed->payload);
    if (!text)
        return;
    const auto r = split(*text);
    if (!r || r->fields.strDatabaseID != gobjDBAdmin.strDatabaseID)
        return;
    if (!acceptedDatagrams().accept(senderKey(r->fields), sealed->seal.sealedAt, sealed->seal.tag,
                                    nowMSecsSinceEpoch()))
        return;
    if (!addOne(glngNetworkMessages))
        return;
    const bool fromThisWorkstation = r->fields.strSenderAddress == ownAddress();
    if (fromThisWorkstation && !isAnnouncement(r->mode))
        return;
    if (isDebugLogOn()) // the masked copy costs a search of the whole text
        writeDebugLog(QStringLiteral("MESSAGE_RECEIVED - ") + traceableNotification(*text));
    if (!isInRecipientList(r->fields.strRecipients, gobjMyPreferences.lngUserID) &&
        !isInRecipientList(r->fields.strRecipients, 0))
        return;
    if (!addOne(glngMessagesReceived))
        return;
    dispatch(*r, fromThisWorkstation);
}

} // namespace

void receiveNotification(const QByteArray& datagram) {
    try {
        receive(datagram);
    } catch (...) {
        traceFailure("receiveNotification");
        // A datagram that cannot be handled is dropped.
    }
}

void keepAcceptedDatagrams() {
    trapped("keepAcceptedDatagrams", [] {
        // A memory never read holds nothing to keep.
        if (ReplayGuard* memory = g_installedMemory ? g_installedMemory : g_defaultMemory)
            memory->writeOut();
    });
}

ReplayGuard* setReplayGuard(ReplayGuard* guard) {
    return std::exchange(g_installedMemory, guard);
}

bool isInRecipientList(const QString& strList, qint32 lngID) {
    try {
        return recipientEntries(strList).contains(QString::number(lngID));
    } catch (...) {
        traceFailure("isInRecipientList");
        return false;
    }
}
