/*
 * Asks the user for a database, either through the setup wizard or by choosing an existing file,
 * and stores the path in gobjMyPreferences.strDbLocation. An existing file is checked before it is
 * accepted and is asked for again after each refusal. A wizard database is taken as created. A
 * cancellation closes the database connection and leaves the stored location unchanged.
 */
#include "startup/promptfordatabase.h"

#include "db/filecheck.h"
#include "platform/boxes.h"
#include "platform/environment.h"
#include "platform/filechooser.h"
#include "session/classMyPreferences.h"
#include "startup/startupports.h"
#include "util/trap.h"

#include <optional>

namespace {

FileDialogRequest openDialogSettings(const QString& fileName) {
    FileDialogRequest request;
    request.initialFolder = programFolder();
    // Pairs of description and pattern, separated by '|': database files first, then all files.
    request.filter = QStringLiteral("Brevantix Database (*.dat)|*.dat|All Files (*.*)|*.*");
    request.title = QStringLiteral("Select database location...");
    // Pre-fills the file name. A retry passes the refused file, so the user sees what failed.
    request.fileName = fileName;
    return request;
}

// The wizard's database, taken without a check; nothing when it created none.
std::optional<QString> createWithWizard() {
    // An empty path means the wizard created nothing.
    const QString path = startupWindows().runSetupWizard();
    if (path.isEmpty()) {
        msgBox(QStringLiteral("The database could not be created."), BoxButtons::OK, BoxIcon::Exclamation);
        return std::nullopt;
    }
    msgBox(QStringLiteral("The database was successfully created."), BoxButtons::OK, BoxIcon::Information);
    return path;
}

// A file that passes the check, asked for again after each refusal; nothing
// when the dialog is cancelled.
std::optional<QString> chooseExisting() {
    std::optional<QString> chosen = fileChooser().openFile(openDialogSettings(QStringLiteral("Brevantix.dat")));
    // An empty selection is treated like a cancel.
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    while (!validateDatabaseFile(*chosen)) {
        msgBox(QStringLiteral("The selected file is not a valid Brevantix database."), BoxButtons::OK,
               BoxIcon::Exclamation);
        chosen = fileChooser().openFile(openDialogSettings(*chosen));
        if (!chosen || chosen->isEmpty())
            return std::nullopt;
    }
    return chosen;
}

std::optional<QString> chooseDatabase() {
    // Without the setup wizard there is nothing to ask: the choice is an existing
    // file.
    if (!startupWindows().hasSetupWizard())
        return chooseExisting();
    const BoxResult answer = msgBox(QStringLiteral("Would you like to create a new database?  Select 'Yes' to "
                                                   "run the new database setup "
                                                   "wizard.  Select 'No' to connect to an existing database."),
                                    BoxButtons::YesNoCancel, BoxIcon::Question, QString(), 2);
    // Yes runs the wizard and No opens the file dialog. Cancel, or any other result, gives no
    // path.
    if (answer == BoxResult::Yes)
        return createWithWizard();
    if (answer == BoxResult::No)
        return chooseExisting();
    return std::nullopt;
}

} // namespace

bool promptForDatabase() {
    // std::nullopt is the fallback, so a failed choice is handled like a cancel.
    const std::optional<QString> path = trapped("promptForDatabase", std::nullopt, chooseDatabase);
    if (!path) {
        // With no path, the database connection is closed and strDbLocation keeps its old value.
        trapped("promptForDatabase", [] { programControl().terminateDBConnection(); });
        return false;
    }
    // Set only in memory; the callers write it to the profile.
    gobjMyPreferences.strDbLocation = *path;
    return true;
}
