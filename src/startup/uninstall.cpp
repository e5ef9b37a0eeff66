#include "startup/uninstall.h"

#include "dictionary/fields.h"
#include "platform/boxes.h"
#include "session/classMyPreferences.h"
#include "startup/profilefile.h"
#include "startup/registry.h"
#include "util/trap.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Only a regular file is the program's own: a link, a folder or a device named by a profile key stays.
bool isRegularFile(const QString& path) {
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && info.isFile() && !info.isSymLink();
}

// Asks and deletes; false only when the user said Yes and the file could not be deleted.
bool offerToDelete(const QString& path, const QString& question) {
    if (!isRegularFile(path))
        return true;
    if (msgBox(question, BoxButtons::YesNo, BoxIcon::Question) != BoxResult::Yes)
        return true;
    return QFile::remove(path);
}

} // namespace

bool uninstallProgram() {
    return trapped("uninstallProgram", false, [] {
        if (isStartWithWindows())
            removeStartWithWindows();
        deleteProgramRegistryKey();

        gobjMyPreferences.strIniPath = getIniPath();
        QString logPath;
        readProfileKey(fieldLogFilePath, logPath);

        if (!offerToDelete(gobjMyPreferences.strIniPath,
                           QStringLiteral("Would you like to delete the initialization file which stores the current "
                                          "user settings?")))
            return false;
        return offerToDelete(logPath, QStringLiteral("Would you like to delete the current log file?"));
    });
}
