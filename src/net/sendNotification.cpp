#include "net/sendNotification.h"

#include "net/checkedcount.h"
#include "net/datagram.h"
#include "net/notificationsocket.h"
#include "net/recipientlist.h"
#include "platform/udpsocket.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/statistics.h"
#include "util/debuglog.h"
#include "util/trap.h"

#include <QList>
#include <QSet>
#include <limits>
#include <optional>

namespace {

const QString kEverybody = QStringLiteral("0");

// One datagram to send: its joined text (for the trace) and its bytes; empty bytes when it has no wire form.
struct Outgoing {
    QString joined;
    QByteArray datagram;
};

Outgoing packed(const NotificationDatagram& d) {
    Outgoing out{d.join(), {}};
    out.datagram = packNotification(out.joined);
    return out;
}

bool fits(const Outgoing& out) {
    return !out.datagram.isEmpty() && out.datagram.size() <= UdpSendReceive::kMaxDatagram;
}

// The id an entry names in the decimal text that a receiver compares with its own (QString::number's spelling:
// an optional minus, no leading zero, no sign or blank of any other kind); nothing for any other entry.
std::optional<qint32> decimalId(const QString& entry) {
    const bool negative = entry.startsWith(u'-');
    const QStringView digits = QStringView(entry).sliced(negative ? 1 : 0);
    // Ten digits hold every qint32.
    if (digits.isEmpty() || digits.size() > 10 || (digits.front() == u'0' && entry.size() > 1))
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    value = negative ? -value : value;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

// The entries of a list that can reach anyone, each once, in the list's order: a receiver compares the entries
// with its id as decimal text, so no other entry reaches anyone. Only "0" when the list holds it: that entry
// reaches everybody, and any other entry in another datagram would reach its user a second time.
QStringList reachingEntries(const QString& strList) {
    QStringList reaching;
    QSet<qint32> seen;
    for (const QString& entry : recipientEntries(strList)) {
        const auto id = decimalId(entry);
        if (!id || seen.contains(*id))
            continue;
        if (*id == 0)
            return {kEverybody};
        seen.insert(*id);
        reaching << entry;
    }
    return reaching;
}

// The notification as datagrams that each fit the socket, for a recipients list too long for one: each carries
// the other fields as they are and a run of the entries that reach someone, so that every recipient is in exactly
// one of them and whole entries only are split apart. Nothing when even one entry does not fit with the rest.
std::optional<QList<Outgoing>> inParts(NotificationDatagram d) {
    const QStringList entries = reachingEntries(d.strRecipients);
    d.strRecipients.clear();
    const Outgoing bare = packed(d);
    if (!fits(bare))
        return std::nullopt;
    // Every character of an entry and its separator takes a byte or more on the wire.
    const qsizetype room = UdpSendReceive::kMaxDatagram - bare.datagram.size();
    QList<Outgoing> parts;
    qsizetype next = 0;
    do {
        qsizetype end = next;
        for (qsizetype used = -1; end < entries.size() && used + 1 + entries[end].size() <= room; ++end)
            used += 1 + entries[end].size();
        for (;;) {
            if (end == next && next < entries.size())
                return std::nullopt;
            d.strRecipients = entries.mid(next, end - next).join(QLatin1Char('*'));
            Outgoing part = packed(d);
            if (part.datagram.isEmpty())
                return std::nullopt;
            const qsizetype excess = part.datagram.size() - UdpSendReceive::kMaxDatagram;
            if (excess <= 0) {
                parts << part;
                break;
            }
            for (qsizetype freed = 0; freed < excess && end > next;)
                freed += 1 + entries[--end].size();
        }
        next = end;
    } while (next < entries.size());
    return parts;
}

void trace(const Outgoing& out) {
    if (isDebugLogOn()) // the masked copy costs a search of the whole text
        writeDebugLog(QStringLiteral("MESSAGE_SENT - ") + traceableNotification(out.joined));
}

bool sendOne(UdpSendReceive& socket, const Outgoing& out) {
    trace(out);
    if (out.datagram.isEmpty() || !socket.sendData(out.datagram))
        return false;
    // This client's own copy arrives through the event loop like any other; nothing waits for it here, so a
    // window's send handler is never re-entered by a refresh pass.
    resetWinsockUDPSendReceive();
    return addOne(glngMessagesSent);
}

bool send(const QString& strRecipients, qint32 lngMode, const QString& strDate, const QString& strTime,
          const QString& strSubject, const QString& strMessage) {
    UdpSendReceive* socket = winsockUDPSendReceive();
    if (!socket)
        return false;
    NotificationDatagram d;
    d.strSender = QString::number(gobjMyPreferences.lngUserID);
    d.strSenderAddress = socket->localIP();
    d.strRecipients = strRecipients;
    d.strMode = QString::number(lngMode);
    d.strDate = strDate;
    d.strTime = strTime;
    d.strDatabaseID = gobjDBAdmin.strDatabaseID;
    d.strSubject = strSubject;
    d.strMessage = strMessage;
    socket->setRemotePort(gobjDBAdmin.lngUDPPort);
    // A text too long for one datagram whatever its coding is not coded whole only to be found too long.
    Outgoing whole{d.join(), {}};
    if (leastPackedSize(whole.joined) <= UdpSendReceive::kMaxDatagram) {
        whole.datagram = packNotification(whole.joined);
        if (whole.datagram.size() <= UdpSendReceive::kMaxDatagram)
            return sendOne(*socket, whole);
    }
    const auto parts = inParts(d);
    if (!parts) {
        trace(whole);
        return false;
    }
    // Announced only when every part went out; the parts after a failed one are not sent.
    for (const Outgoing& part : *parts)
        if (!sendOne(*socket, part))
            return false;
    return true;
}

} // namespace

bool sendNotification(const QString& strRecipients, qint32 lngMode, const QString& strDate, const QString& strTime,
                      const QString& strSubject, const QString& strMessage) {
    try {
        return send(strRecipients, lngMode, strDate, strTime, strSubject, strMessage);
    } catch (...) {
        traceFailure("sendNotification");
        return false;
    }
}
