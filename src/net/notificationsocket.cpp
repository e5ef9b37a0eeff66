#include "net/notificationsocket.h"

#include "net/receiveNotification.h"
#include "platform/udpsocket.h"
#include "session/classDBAdmin.h"

#include <QMetaObject>
#include <QPointer>

namespace {

QPointer<UdpSendReceive> g_socket;
QMetaObject::Connection g_arrival;

void handleDatagram(const QByteArray& datagram) {
    receiveNotification(datagram);
    resetWinsockUDPSendReceive();
}

} // namespace

UdpSendReceive* winsockUDPSendReceive() {
    return g_socket.data();
}

void attachNotificationSocket(UdpSendReceive* socket) {
    QObject::disconnect(g_arrival);
    g_socket = socket;
    if (!socket)
        return;
    // Queued: the socket does not report a new datagram while its report of the last one is still running.
    g_arrival = QObject::connect(socket, &UdpSendReceive::dataArrival, socket, [socket](const QByteArray& datagram) {
        QMetaObject::invokeMethod(
            socket, [datagram] { handleDatagram(datagram); }, Qt::QueuedConnection);
    });
}

void resetWinsockUDPSendReceive() {
    UdpSendReceive* socket = g_socket.data();
    if (!socket)
        return;
    if (socket->bind(gobjDBAdmin.lngUDPPort))
        socket->setRemotePort(gobjDBAdmin.lngUDPPort);
}
