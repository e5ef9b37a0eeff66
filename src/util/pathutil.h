#pragma once

#include <QString>

// One part of an absolute path. Three forms are understood: a drive path ("C:\data\log.txt"), a network path
// ("\\server\share\log.txt") and a POSIX path ("/home/ann/log.txt", separator "/", no root of its own); any
// other text gives "" for every selector. A last component without a dot is a directory.
//   1 root (drive or server)     2 directory, with leading and trailing separator
//   3 base name                  4 extension, without the dot
//   5 file name ("" without a base name)
//   6 root and directory         7 the whole path (root and directory without a base name)
//   8 drive only                 9 server only
QString parsePath(const QString& path, qint32 selector);
