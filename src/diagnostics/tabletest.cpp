/*
 * Holds the table test window's fixed letter order and the rule that decides whether Drop may run
 * on a file. The rights check comes first, then a refusal when the path resolves to the file the
 * open shared connection uses.
 */
#include "diagnostics/tabletest.h"

#include "admin/rights.h"
#include "db/globalrecordsets.h"
#include "session/classMyPreferences.h"

#include <QFileInfo>

namespace {

// The same file, however the two paths spell it.
bool sameFile(const QString& a, const QString& b) {
    // canonicalFilePath is empty for a file that does not exist, so a missing path never matches
    // the connected database.
    const QString first = QFileInfo(a).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}

} // namespace

QStringList tableTestLetters() {
    return {"A", "E", "M", "G", "H", "L", "N", "O", "P", "V", "W", "R", "C", "B"};
}

std::optional<QString> dropRefusal(const QString& strPath) {
    if (!isFullAdministrator())
        return QStringLiteral("Only a full administrator may drop tables.");
    if (gcnDatabase.isOpen() && sameFile(strPath, gobjMyPreferences.strDbLocation))
        return QStringLiteral("The tables of the database this client is connected to cannot be dropped.");
    return std::nullopt;
}
