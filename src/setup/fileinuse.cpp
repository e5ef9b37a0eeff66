/*
 * Decides whether a database file is in use. It first compares the file's canonical path with the
 * file this client's SQLite connection has open and with the preferred location. Only if neither
 * matches does it open the file and try an exclusive lock, so a file this client holds is not
 * opened a second time.
 */
#include "setup/fileinuse.h"

#include "db/globalrecordsets.h"
#include "session/classMyPreferences.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {

bool sameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    // A path to a file that does not exist has an empty canonical path, so it never counts as the
    // same file.
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

QString openDatabasePath() {
    const char* name = gcnDatabase.handle() ? sqlite3_db_filename(gcnDatabase.handle(), "main") : nullptr;
    return name ? QString::fromUtf8(name) : QString();
}

// Tries to take the file's exclusive lock without waiting; busy means another connection reads or writes it.
bool lockedByAnother(const QString& strPath) {
    sqlite3* db = nullptr;
    const QByteArray path = strPath.toUtf8();
    // A file that cannot be opened read-write is reported as not in use; the handle is closed even
    // on failure.
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    // A zero timeout makes a held lock answer busy at once instead of waiting.
    sqlite3_busy_timeout(db, 0);
    const int rc = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Masking with 0xff reduces an extended result code to its primary code, so any busy or locked
    // variant counts.
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

} // namespace

bool databaseFileInUse(const QString& strPath) {
    return sameFile(strPath, openDatabasePath()) || sameFile(strPath, gobjMyPreferences.strDbLocation) ||
           lockedByAnother(strPath);
}
