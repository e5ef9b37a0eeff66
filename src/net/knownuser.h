#pragma once

#include <QList>
#include <QtGlobal>

// Whether a user id belongs to a user, as the user look-ups know the users (the shared recordsets as last read).
// The special ids (0 and below) belong to nobody.
bool isKnownUser(qint32 lngUserID);
// isKnownUser of every id: false when any one is not known.
bool areKnownUsers(const QList<qint32>& ids);
