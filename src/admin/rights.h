#pragma once

#include "db/adminlevel.h"

#include <QtGlobal>

// True when the session may set the password of that user: his own (the database password for "<SYSTEM>"), or
// anybody's for a full administrator.
bool mayChangePassword(qint32 lngUserID);
