/*
 * Cuts an oversized log down to its newest bytes: trimLogFile returns early at or under the limit,
 * bytesToKeep turns limit and percentage into a byte count, and trimTo copies that tail to a
 * temporary file in the log's folder and swaps it in.
 */
#include "util/logtrim.h"

#include "util/debuglog.h"
#include "util/fileutil.h"
#include "util/pathutil.h"
#include "util/posixfile.h"
#include "util/trap.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

// With lngMax 1000 and dblPercent 20, keep is 800; 100% or more, or a NaN, fails the > 0 test and
// keeps nothing.
qint64 bytesToKeep(qint32 lngMax, double dblPercent, qint64 length) {
    const double keep = std::nearbyint((100.0 - dblPercent) / 100.0 * double(lngMax));
    if (!(keep > 0))
        return 0;
    return keep >= double(length) ? length : qint64(keep);
}

bool trimTo(const QString& strPath, qint64 length, qint64 keep) {
    // Replacing a link would cut it off from the file it points to.
    if (posixfile::isSymLink(strPath))
        return false;
    const QString temp =
        uniqueFileName(parsePath(strPath, 6), QStringLiteral("~"), QString(), QStringLiteral("tmp"), 7);
    if (temp.isEmpty())
        return false;
    // A 5000-byte log keeping 800 bytes is copied from byte 4200 to its end.
    if (!copyFileRange(strPath, temp, length - keep, 0))
        return false;
    if (!replaceFile(temp, strPath)) {
        QFile::remove(temp);
        return false;
    }
    writeDebugLog(QStringLiteral("Log file size reduced to ") + QString::number(QFileInfo(strPath).size()));
    return true;
}

} // namespace

bool trimLogFile(const QString& strPath, qint32 lngMax, double dblPercent) {
    return trapped("trimLogFile", false, [&] {
        if (!fileExists(strPath))
            return false;
        const qint64 length = QFileInfo(strPath).size();
        writeDebugLog(QStringLiteral("Log file size check, Cur: ") + QString::number(length) +
                      QStringLiteral("  Max: ") + QString::number(lngMax));
        if (length <= lngMax)
            return true;
        return trimTo(strPath, length, bytesToKeep(lngMax, dblPercent, length));
    });
}
