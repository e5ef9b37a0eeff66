#pragma once

#include <QString>

// True when the file is a database that a client works on: the one this client has open or is set to use, or
// one whose lock another connection holds (checked without waiting). Deleting or overwriting such a file would
// split the shared database between the clients that still have the old one open.
bool databaseFileInUse(const QString& strPath);
