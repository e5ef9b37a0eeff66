#pragma once

#include <QString>

// Writes one of the program's resources, byte for byte, to a new file. 0 on success, otherwise the non-zero
// number of the failure; a missing resource creates no file, and a failure removes what it created. The file is
// readable and writable by its owner and group only.
qint32 extractResourceToFile(qint32 lngResourceID, const QString& strResourceType, const QString& strPath);
