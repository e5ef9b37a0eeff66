#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>

class QUdpSocket;

// The notification socket: listens on one UDP port on every address, sharing the port with the other clients on
// this machine, and sends each datagram to the broadcast address. It is bound once per port.
class UdpSendReceive : public QObject {
    Q_OBJECT
public:
    // The largest datagram sent or read whole: a larger one is no notification.
    static constexpr qint64 kMaxDatagram = 8192;

    explicit UdpSendReceive(QObject* parent = nullptr);

    // Binds to the port; a port outside 1..65535 is refused. Binding to the port it already holds does nothing.
    bool bind(qint32 port);
    void close();
    bool isBound() const;
    // The bound port, 0 when not bound.
    qint32 localPort() const;
    // This workstation's address as the datagrams name it.
    QString localIP() const;

    qint32 remotePort() const { return m_remotePort; }
    void setRemotePort(qint32 port) { m_remotePort = port; }
    // Sends one datagram to 255.255.255.255 on the remote port; false when it could not be sent.
    bool sendData(const QByteArray& datagram);

signals:
    void dataArrival(const QByteArray& datagram, const QHostAddress& sender);

private:
    void readPending();

    QUdpSocket* m_socket;
    qint32 m_remotePort = 0;
};

// True when the only network this process can reach is loopback, as inside the test network namespace.
bool onlyLoopbackNetwork();
