#pragma once

#include <QString>

// AutoDelete: the current user's read notes and read phone messages (read flag exactly 1) sent more than the
// user's AutoDelete age ago are deleted, at most once per the user's AutoDelete frequency; the run is recorded in
// the user's row (E24) and on classMyPreferences.strAutoDeleteLastOccured.

// An empty strDate: the scheduled run, after the frequency test, with the user's age. A date: at once, with the
// days since that date as the age. Afterwards the message counts are updated. True when both tables were gone
// through and the run was stored; false when not due or on a failure (a failed statement shows its box).
bool checkAutoDelete(const QString& strDate);

// The aged read rows of grsNotes (the table number of N) or grsPhoneMessages (that of P); any other number gives
// false at once.
bool autoDeleteMessages(qint32 lngTable, qint32 age);
