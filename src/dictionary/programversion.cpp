/*
 * Formats the version constants anew at each call.
 */
#include "dictionary/programversion.h"

QString runningVersion() {
    return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}
