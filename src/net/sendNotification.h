#pragma once

#include <QString>

// Broadcasts one notification on the database's port: the current user, this workstation's address, the
// arguments and the database id, coded and sealed. Nothing is validated. True when the datagram was handed to
// the socket and the socket reset and the count of sent messages (glngMessagesSent) followed; false at the first
// step that failed, the later ones not run (after a failed send the socket is not reset, the count not raised).
bool sendNotification(const QString& strRecipients, qint32 lngMode, const QString& strDate, const QString& strTime,
                      const QString& strSubject, const QString& strMessage);
