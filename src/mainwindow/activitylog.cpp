/*
 * Writes the activity log and serves its menu commands. writeLogFile builds each entry with entry,
 * which takes its action line from logActionLine, and appends it as UTF-8 to a file opened for
 * appending with mode 0600. The view commands go through viewFile, and the clear command empties
 * the file through the same kind of open. The path, the user names and the switches come from
 * gobjMyPreferences.
 */
#include "mainwindow/activitylog.h"

#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "platform/shell.h"
#include "session/classMyPreferences.h"
#include "util/debuglog.h"
#include "util/fileutil.h"
#include "util/posixfile.h"
#include "util/trap.h"

#include <QStringList>
#include <iterator>
#include <unistd.h>

namespace {

// The log holds memos: readable by its owner only.
constexpr mode_t kLogMode = 0600;

const QString kCrLf = QStringLiteral("\r\n");

// The last, empty list element and the final CR LF make each entry end with the closing star line,
// CR LF, an empty line and CR LF.
QString entry(qint32 i, const QString& strAffectedUser, const QString& strText) {
    // The date and the time come from one reading of the clock, so they always belong to the same
    // moment.
    const QDateTime moment = now();
    return QStringList{
               QStringLiteral("**************************Auto-generated Log Entry***************************"),
               QStringLiteral("Action performed for: ") + strAffectedUser + QStringLiteral("    By: ") +
                   gobjMyPreferences.strDefaultUser,
               QStringLiteral("On: ") + datetext::date(moment.date()) + QStringLiteral("    At: ") +
                   datetext::time(moment.time()),
               logActionLine(i, strText),
               QStringLiteral("**********************End of Auto-generated Log Entry**********************"),
               QString(),
           }
               .join(kCrLf) +
           kCrLf;
}

// Opens the file in the desktop's viewer when it is there, else names the missing file; a desktop that cannot open
// it is named too, so that the command never does nothing.
void viewFile(const QString& path, const QString& missingText) {
    if (!fileExists(path))
        msgBox(missingText + path);
    else if (!shell().openFile(path))
        msgBox(QStringLiteral("No program could open the file: ") + path, BoxButtons::OK, BoxIcon::Exclamation);
}

} // namespace

QString logActionLine(qint32 i, const QString& strText) {
    // Plain texts, nothing to destroy: the exit-time steps log an AutoLog OUT while the statics go.
    static constexpr const char* kActions[] = {
        "IN",
        "IN & Minimize",
        "OUT",
        "OUT & Minimize",
        "DND",
        "DND & Minimize",
        "VACA",
        "Back in 15 Minutes",
        "Back in 15 Minutes & Minimize",
        "Back in 30 Minutes",
        "Back in 30 Minutes & Minimize",
        "Back in 1 hour",
        "Back in 1 hour & Minimize",
        "Back at: %1",
        "Back on: %1",
        "AutoLog: IN",
        "AutoLog: OUT",
        "AutoLog: OUT - Program Exit",
        "AutoLog: OUT - Windows Shutdown",
        "Update Memo: %1",
        "Clear Memo",
    };
    // There are 21 texts, and code i maps to kActions[i - 1]. For example, i = 14 with strText
    // "3:00 PM" gives "Action: 'Back at: 3:00 PM'", while 0 or 22 gives "Action: '<Invalid>'".
    constexpr qint32 count = qint32(std::size(kActions));
    QString action = i >= 1 && i <= count ? QString::fromLatin1(kActions[i - 1]) : QStringLiteral("<Invalid>");
    if (action.contains(QStringLiteral("%1")))
        action.replace(QStringLiteral("%1"), strText);
    return QStringLiteral("Action: '") + action + QStringLiteral("'");
}

void writeLogFile(qint32 i, const QString& strAffectedUser, const QString& strText) {
    // With the preference off, nothing is opened, so no file is created.
    if (!gobjMyPreferences.mbGenLog)
        return;
    try {
        const posixfile::Handle file = posixfile::openForAppending(gobjMyPreferences.strLogFilePath, kLogMode);
        // An invalid handle writes nothing and traces nothing; only an exception reaches
        // traceFailure.
        if (file.isValid())
            posixfile::writeAll(file.fd(), entry(i, strAffectedUser, strText).toUtf8());
    } catch (...) {
        traceFailure("writeLogFile");
        // The entry is lost; the caller goes on.
    }
}

void mnuViewLogFile_Click() {
    viewFile(gobjMyPreferences.strLogFilePath, QStringLiteral("The log file could not be found: "));
}

void mnuClearLogFile_Click() {
    if (msgBox(QStringLiteral("Are you sure you want to clear the log file?"), BoxButtons::YesNo, BoxIcon::Question) !=
        BoxResult::Yes)
        return;
    const QString path = gobjMyPreferences.strLogFilePath;
    posixfile::Handle file = posixfile::openForAppending(path, kLogMode);
    // Opening for appending creates a missing file, and ftruncate to 0 empties it. A failed open,
    // truncate or close gives the same box, which names the path.
    if (file.isValid() && ::ftruncate(file.fd(), 0) == 0 && file.close())
        msgBox(QStringLiteral("The log file has been cleared"), BoxButtons::OK, BoxIcon::Information);
    else
        msgBox(QStringLiteral("Could not find log file at: '") + path +
                   QStringLiteral("'.  Please select a valid log file path in the preferences."),
               BoxButtons::OK, BoxIcon::Exclamation);
}

void mnuViewDebugFile_Click() {
    // Outside debug mode the command does nothing and shows no box.
    if (gobjMyPreferences.mbEnableDebug)
        viewFile(debugLogPath(), QStringLiteral("The file file could not be found: "));
}
