#pragma once

#include <QString>

// The program's per-user values in the program key, each named by its field code and stored as the value
// coder's text form with the field's number (texts enciphered where the field is; an empty text stored as one
// blank). Readers give the field's fallback for a missing, empty or unreadable value; writers give true when
// the value was written.

// The count of profile loads that were followed by a save: the stored I7 plus one, from the last load.
extern qint32 glngSessionNumber;
// This workstation user's client version, "major.minor.revision" (I4).
extern QString gstrClientVersion;

qint32 getRegSessionNumber(); // I7
bool setRegSessionNumber(qint32 value);

// I1 holds a password verifier, never a password, and only while remembering the password is on
// (classMyPreferences.mbRememberPassword); otherwise it is cleared. A text that is not a verifier is stored
// as the verifier of that password.
QString getRegStoredPassword();
bool setRegStoredPassword(const QString& value);

QString getRegClientVersion(); // I4
bool setRegClientVersion(const QString& value);

qint32 getRegLastUserID(); // I8
bool setRegLastUserID(qint32 value);

QString getRegInitDate(); // I5: the first profile load, "mm/dd/yyyy hh:nn:ss AMPM"
bool setRegInitDate(const QString& value);

QString getRegTableView(); // I2
bool setRegTableView(const QString& value);

QString getRegWindowLayout(); // I3: the program only writes it; no window is placed from it
bool setRegWindowLayout(const QString& value);

// Writes every value that is missing or empty: I5 with the current time, the others with their defaults.
// False when a write failed; the values after it are then left unchecked.
bool ensureRegistryValues();
// Ensures the values, then loads I7 (plus one), I1, I4, I8 and I2 into memory. Values that cannot be read
// give their fallbacks; false only when a step failed.
bool loadRegistryPreferences();
// Writes I7, I1, I4, I8 and I2 from memory. Every value is attempted; false when any was not written.
bool saveRegistryPreferences();
