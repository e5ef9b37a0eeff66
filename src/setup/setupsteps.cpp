/*
 * Holds the checks behind the setup wizard's location and name steps, each stopping at the first
 * failure with a message box. It also holds the helper that gives a chosen file the database
 * extension.
 */
#include "setup/setupsteps.h"

#include "dictionary/constants.h"
#include "platform/boxes.h"
#include "util/fileutil.h"
#include "util/pathutil.h"
#include "util/textutil.h"

namespace {

// Gives false so that every check can show its message and fail in one return statement.
bool refuse(const QString& text) {
    msgBox(text, BoxButtons::OK, BoxIcon::Exclamation);
    return false;
}

} // namespace

bool checkDatabaseLocation(QString& strPath) {
    if (strPath.isEmpty())
        return refuse(QStringLiteral("Please enter a valid path for the database."));
    // The folder test comes before the file-name test, so an unreachable folder is reported first.
    if (!canWriteToDirectory(strPath))
        return refuse(QStringLiteral("Could not validate the path: '") + parsePath(strPath, 6) +
                      QStringLiteral(".'  Please make sure the path exists and that all users have full permissions "
                                     "on it."));
    // A path can lead to a writable folder yet name no file; such a path is refused here.
    if (parsePath(strPath, 5).isEmpty())
        return refuse(QStringLiteral("Please include the name of the file to store the database."));
    if (fileExists(strPath)) {
        const BoxResult answer = msgBox(QStringLiteral("The file: '") + strPath +
                                            QStringLiteral("' already exists.  Would you like to overwrite this file?"),
                                        BoxButtons::YesNo, BoxIcon::Question);
        // Any answer but Yes empties the path, so the caller's path box is cleared and the user
        // must browse again.
        if (answer != BoxResult::Yes) {
            strPath.clear();
            return false;
        }
    }
    return true;
}

bool checkDatabaseName(const QString& strName) {
    if (strName.isEmpty())
        return refuse(QStringLiteral("Please enter a database name."));
    if (containsAnyChar(strName, gstrQuote))
        return refuse(QStringLiteral("The database name contains an invalid character.  The following character(s) "
                                     "are not valid:  ") +
                      spaceOutChars(gstrQuote));
    return true;
}

QString withDatabaseExtension(const QString& strFile) {
    // For example, "Shared.dat" stays as it is, "Shared" becomes "Shared.dat", and "Shared.DAT"
    // becomes "Shared.DAT.dat".
    return strFile.right(4) == QStringLiteral(".dat") ? strFile : strFile + QStringLiteral(".dat");
}
