#pragma once

#include <QtGlobal>

// Administrative levels of a user (column E1).
inline constexpr qint32 kAdminNone = 0;
inline constexpr qint32 kAdminPartial = 1;
inline constexpr qint32 kAdminFull = 2;

// True when the session's logged-in user is a full administrator, as the database holds it now: the session's
// level and the stored one must both say so.
bool isFullAdministrator();
