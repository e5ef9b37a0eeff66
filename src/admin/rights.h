#pragma once

#include "db/adminlevel.h"

#include <QtGlobal>

// True when the session may set the password of that user: his own, or anybody's for a full administrator. The
// database password (id 0, "<SYSTEM>") only a full administrator may set.
bool mayChangePassword(qint32 lngUserID);
