#pragma once

#include <QIcon>
#include <QString>

// The window icon of a status: a green, red, blue or yellow disc for "IN", "OUT", "DND" and "VACA", the
// program's four-coloured logo for any other status.
QIcon statusIcon(const QString& strStatus);
