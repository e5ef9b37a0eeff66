#include "net/sendNotification.h"

#include "mainwindow/statistics.h"
#include "net/checkedcount.h"
#include "net/datagram.h"
#include "net/notificationsocket.h"
#include "platform/udpsocket.h"
#include "startup/classDBAdmin.h"
#include "startup/classMyPreferences.h"
#include "util/debuglog.h"

#include <QCoreApplication>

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
    writeDebugLog(QStringLiteral("MESSAGE_SENT - ") + traceableNotification(joined));
    socket->setRemotePort(gobjDBAdmin.lngUDPPort);
    const QByteArray datagram = packNotification(joined);
    if (datagram.isEmpty() || !socket->sendData(datagram))
        return false;
    // Lets this client's own copy and the timers run before the socket is looked at again.
    QCoreApplication::processEvents();
    resetWinsockUDPSendReceive();
    return addOne(glngMessagesSent);
}

} // namespace

bool sendNotification(const QString& strRecipients, qint32 lngMode, const QString& strDate, const QString& strTime,
                      const QString& strSubject, const QString& strMessage) {
    try {
        return send(strRecipients, lngMode, strDate, strTime, strSubject, strMessage);
    } catch (...) {
        return false;
    }
}
