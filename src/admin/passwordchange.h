#pragma once

#include <QString>

// Setting one stored password: a user's (E15) or, for id 0 "<SYSTEM>", the database password (A63). Passwords
// are stored only as salted verifiers.

// The verifier stored now, read from the database file itself ("" for no password, and when nothing is found).
QString freshPasswordVerifier(qint32 lngUserID);

// Stores a verifier of the password; false when the session may not change it (nothing written, no box), or,
// after the statement's error box, when it was not stored. Then the
// shared user list is requeried; for the session's own user the remembered verifier follows and the profile is
// saved, for the database password the database-wide settings are reloaded.
bool storeNewPassword(qint32 lngUserID, const QString& strPassword);
