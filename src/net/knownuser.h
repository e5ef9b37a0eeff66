#pragma once

#include <QtGlobal>

// Whether a user id belongs to a user: a member of group "All" in the shared recordset grsUsersByGroup, as last
// opened or requeried. The special ids (0 and below) belong to nobody. False on any failure.
bool isKnownUser(qint32 lngUserID);
