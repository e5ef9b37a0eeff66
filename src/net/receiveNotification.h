#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Handles one datagram from the notification socket: drops it unless it is sealed for this database, sealed
// within the clock drift of now, not a copy of one accepted before, and names this database; counts it
// (glngNetworkMessages), drops this workstation's own datagrams other than the message announcements, drops what
// is not addressed to this user or everybody, counts it (glngMessagesReceived) and acts on its mode; announcements
// from another computer are queued to act after a random wait (announcementqueue.h).
// A disconnect or reconnect request is obeyed only from a full administrator, a live note shown only from a
// known user. Nothing is reported; a datagram that cannot be read is dropped.
void receiveNotification(const QByteArray& datagram);

// From now on no datagram sealed before that moment is accepted: a client that connects acts on nothing recorded
// earlier (the refresh passes show the records of that time).
void acceptNoDatagramSealedBefore(const QDateTime& moment);

// True when one of the "*"-separated entries of the list (each trimmed) is the id as decimal text.
bool isInRecipientList(const QString& strList, qint32 lngID);
