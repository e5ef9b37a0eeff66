/*
 * Wraps a QUdpSocket that listens on every IPv4 address and sends only as broadcasts to
 * m_remotePort. Received datagrams are read in batches and passed on through dataArrival.
 */
#include "platform/udpsocket.h"

#include "platform/environment.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>

namespace {

bool validPort(qint32 port) {
    return port >= 1 && port <= 65535;
}

// Datagrams read at one report of the socket: under a flood the event loop gets its turn between reports (the
// socket reports again while more wait).
constexpr int kReadBatch = 64;

} // namespace

UdpSendReceive::UdpSendReceive(QObject* parent) : QObject(parent), m_socket(new QUdpSocket(this)) {
    connect(m_socket, &QUdpSocket::readyRead, this, &UdpSendReceive::readPending);
}

bool UdpSendReceive::bind(qint32 port) {
    if (!validPort(port))
        return false;
    // Binding again to the port already held keeps the socket as it is.
    if (isBound() && localPort() == port)
        return true;
    close();
    // ShareAddress and ReuseAddressHint let other programs bind the same port, so several can hear
    // one broadcast.
    return m_socket->bind(QHostAddress::AnyIPv4, quint16(port),
                          QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
}

void UdpSendReceive::close() {
    m_socket->close();
}

bool UdpSendReceive::isBound() const {
    return m_socket->state() == QAbstractSocket::BoundState;
}

qint32 UdpSendReceive::localPort() const {
    // Gives 0 while the socket is unbound.
    return isBound() ? m_socket->localPort() : 0;
}

QString UdpSendReceive::localIP() const {
    return localIPAddress();
}

bool UdpSendReceive::sendData(const QByteArray& datagram) {
    // Refuses a remote port outside 1–65535 and any datagram larger than kMaxDatagram.
    if (!validPort(m_remotePort) || datagram.size() > kMaxDatagram)
        return false;
    // Success only when every byte was written.
    return m_socket->writeDatagram(datagram, QHostAddress::Broadcast, quint16(m_remotePort)) == datagram.size();
}

void UdpSendReceive::readPending() {
    // Stops after 64 datagrams even when more wait.
    for (int n = 0; n < kReadBatch && m_socket->hasPendingDatagrams(); ++n) {
        // A datagram longer than kMaxDatagram loses the bytes past that size.
        const QNetworkDatagram d = m_socket->receiveDatagram(kMaxDatagram);
        if (d.isValid())
            emit dataArrival(d.data(), d.senderAddress());
    }
}

// True when no interface other than loopback is up, and also when there are no interfaces at all.
bool onlyLoopbackNetwork() {
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces())
        if (!(i.flags() & QNetworkInterface::IsLoopBack) && (i.flags() & QNetworkInterface::IsUp))
            return false;
    return true;
}
