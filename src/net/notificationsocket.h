#pragma once

#include <QtGlobal>

class UdpSendReceive;

// How many read datagrams may wait to be handled; under a flood the rest are dropped.
inline constexpr qsizetype kMaxWaitingDatagrams = 256;

// The main window's notification socket (winsockUDPSendReceive), as the net layer uses it. The window owns it
// and attaches it here; until then, and after it is destroyed, nothing can be sent.
UdpSendReceive* winsockUDPSendReceive();
// Makes the socket the one that sends and receives notifications: every datagram that arrives on it goes to
// receiveNotification, queued, so that it is never handled inside the socket's own report; after each one the
// socket is reset. At most kMaxWaitingDatagrams wait; one that arrives while they wait is dropped. nullptr
// detaches the current socket.
void attachNotificationSocket(UdpSendReceive* socket);
// The datagrams that wait to be handled.
qsizetype waitingDatagrams();

// Keeps the socket bound to classDBAdmin.lngUDPPort, with that port as the remote port: binds only when it is not
// bound to that port already. A port outside 1..65535 leaves the socket as it is. Failures are ignored.
void resetWinsockUDPSendReceive();
