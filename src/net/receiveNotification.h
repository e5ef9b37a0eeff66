#pragma once

#include <QByteArray>
#include <QString>

// Handles one datagram from the notification socket: drops it unless it is sealed for this database, sealed
// within the clock drift of now, not a copy of one accepted before, and names this database; counts it
// (glngNetworkMessages), drops this workstation's own datagrams other than the message announcements, drops what
// is not addressed to this user or everybody, counts it (glngMessagesReceived) and acts on its mode; announcements
// from another computer are queued to act after a random wait (announcementqueue.h).
// A disconnect or reconnect request is obeyed only from a full administrator, a live note shown only from a
// known user. Nothing is reported; a datagram that cannot be read is dropped.
void receiveNotification(const QByteArray& datagram);

class ReplayGuard;
// Writes the memory of accepted datagrams to its file now, so that a program that ends keeps all it accepted. Writes
// nothing when no datagram was heard (the memory was never read); may be called again, also while the process exits.
void keepAcceptedDatagrams();
// Installs the memory of accepted datagrams (not owned) and gives back the one it replaces; nullptr restores the
// default, kept in the user's own files (replayMemoryPath()).
ReplayGuard* setReplayGuard(ReplayGuard* guard);

// True when one of the entries of the list (recipientEntries: each trimmed, up to the first "__err__") is the id
// as decimal text.
bool isInRecipientList(const QString& strList, qint32 lngID);
