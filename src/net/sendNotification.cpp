#include "net/sendNotification.h"

#include "net/checkedcount.h"
#include "net/datagram.h"
#include "net/notificationsocket.h"
#include "platform/udpsocket.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/statistics.h"
#include "util/debuglog.h"
#include "util/trap.h"

namespace {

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
    const QString joined = d.join();
    if (isDebugLogOn()) // the masked copy costs a search of the whole text
        writeDebugLog(QStringLiteral("MESSAGE_SENT - ") + traceableNotification(joined));
    socket->setRemotePort(gobjDBAdmin.lngUDPPort);
    const QByteArray datagram = packNotification(joined);
    if (datagram.isEmpty() || !socket->sendData(datagram))
        return false;
    // This client's own copy arrives through the event loop like any other; nothing waits for it here, so a
    // window's send handler is never re-entered by a refresh pass.
    resetWinsockUDPSendReceive();
    return addOne(glngMessagesSent);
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
