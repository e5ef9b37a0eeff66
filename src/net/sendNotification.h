#pragma once

#include <QString>

// Broadcasts one notification on the database's port: the current user, this workstation's address, the
// arguments and the database id, coded and sealed. Nothing is validated. A notification too long for one datagram
// (UdpSendReceive::kMaxDatagram) goes out in several, each the same fields with a run of the recipients
// (recipientEntries) that reach someone, every one of them in exactly one datagram; a list that holds "0"
// (everybody) then goes out as "0" alone. True when every datagram was handed to the socket and the socket reset and
// the count of sent messages (glngMessagesSent) raised after each; false at the first step that failed, the later
// ones not run (after a failed send the socket is not reset, the count not raised, the remaining datagrams not
// sent), and false without sending when not even one recipient fits a datagram with the other fields.
bool sendNotification(const QString& strRecipients, qint32 lngMode, const QString& strDate, const QString& strTime,
                      const QString& strSubject, const QString& strMessage);
