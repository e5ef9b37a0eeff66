#pragma once

#include <QString>

// Accepts a database file of this system before it is used, on a connection of its own: the file's settings
// row must hold a database id and peer-to-peer mode, and its default user profile must apply. A file that
// passes has its identity loaded into classDBAdmin and, the first time, its creation time stamped into the
// row. False for every refusal; only the mode warning is shown.
bool validateDatabaseFile(const QString& strPath);

// True for mode 1 (peer-to-peer); otherwise warns that the named database is not set for it and gives false.
bool checkPeerToPeerMode(const QString& strDBName, qint32 lngDBMode);
