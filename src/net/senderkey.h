#pragma once

#include "net/datagram.h"

#include <QtGlobal>

// Who a datagram says sent it, as a fixed-size key: the user, the workstation's address and the database, as one
// clock seals what they send. The first 8 bytes, big-endian, of the SHA-256 of the three, each followed by a zero
// byte; the replay memory's file keeps these keys, so they never change.
quint64 senderKey(const NotificationDatagram& f);
