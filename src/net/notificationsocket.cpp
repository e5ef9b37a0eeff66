#include "net/notificationsocket.h"

#include "net/receiveNotification.h"
#include "platform/udpsocket.h"
#include "session/classDBAdmin.h"

#include <QMetaObject>
#include <QPointer>

namespace {

QPointer<UdpSendReceive> g_socket;
QMetaObject::Connection g_arrival;
// The datagrams read and not yet handled, and whether a call to handle them is queued.
QList<QByteArray> g_waiting;
bool g_handlingQueued = false;

void handleDatagram(const QByteArray& datagram) {
    receiveNotification(datagram);
    resetWinsockUDPSendReceive();
}

void handleWaiting() {
    g_handlingQueued = false;
    // A datagram that arrives while one is handled (a box's event loop) queues another call.
    while (!g_waiting.isEmpty())
        handleDatagram(g_waiting.takeFirst());
}

void arrived(UdpSendReceive* socket, const QByteArray& datagram) {
    // A flood waits no deeper than this: what does not fit is dropped, as by a full socket buffer.
    if (g_waiting.size() >= kMaxWaitingDatagrams)
        return;
    g_waiting.append(datagram);
    if (g_handlingQueued)
        return;
    g_handlingQueued = true;
    QMetaObject::invokeMethod(socket, handleWaiting, Qt::QueuedConnection);
}

} // namespace

UdpSendReceive* winsockUDPSendReceive() {
    return g_socket.data();
}

void attachNotificationSocket(UdpSendReceive* socket) {
    QObject::disconnect(g_arrival);
    g_socket = socket;
    g_waiting.clear();
    g_handlingQueued = false;
    if (!socket)
        return;
    // Queued: the socket does not report a new datagram while its report of the last one is still running.
    g_arrival = QObject::connect(socket, &UdpSendReceive::dataArrival, socket,
                                 [socket](const QByteArray& datagram) { arrived(socket, datagram); });
}

qsizetype waitingDatagrams() {
    return g_waiting.size();
}

void resetWinsockUDPSendReceive() {
    UdpSendReceive* socket = g_socket.data();
    if (!socket)
        return;
    if (socket->bind(gobjDBAdmin.lngUDPPort))
        socket->setRemotePort(gobjDBAdmin.lngUDPPort);
}
