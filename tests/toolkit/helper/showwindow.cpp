// Opens one window of the program alone, as a new user first sees it, for scripts/screenshot.sh:
//   brevantix_window NAME
// The window runs with the program's own message boxes and file dialogs; the program ends when it closes.
// `brevantix_window` alone lists the names.
#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "dictionary/initDataDictionary.h"
#include "dictionary/namesortfield.h"
#include "dictionary/profilestrings.h"
#include "mainwindow/widgets/frmMain.h"
#include "platform/boxes.h"
#include "platform/filechooser.h"
#include "platform/widgets/QtBoxService.h"
#include "platform/widgets/QtFileChooser.h"
#include "session/classMyPreferences.h"
#include "setup/newdatabase.h"
#include "setup/widgets/frmDbSetupWizard.h"
#include "startup/widgets/frmLogin.h"
#include "startup/widgets/frmSplash.h"
#include "status/widgets/frmControlPanel.h"
#include "status/widgets/frmSetNotification.h"
#include "status/widgets/frmTable.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

namespace {

// A new database in a temporary folder, removed at exit, with five colleagues in every status, Ann signed in.
void connectSampleBoard() {
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("board.dat"));
    if (!createNewDatabase(path, {.strName = QStringLiteral("Front Office")}) || !connectSharedDatabase(path))
        return;
    const QStringList rows[] = {{"Ann", "Lee", "AL", "101", "IN", "", "Front desk"},
                                {"Bob", "Ng", "BN", "102", "OUT", "10:30 AM", "Dentist"},
                                {"Cy", "Park", "CP", "103", "DND", "", "Quarterly report"},
                                {"Dee", "Ray", "DR", "104", "VACA", "12/28/2026", ""},
                                {"Eve", "Sol", "ES", "105", "", "", ""}};
    for (const QStringList& row : rows) {
        addEmployee(row[0], QString(), row[1], row[2], row[3], 0, 0, QString());
        gcnDatabase.execute(
            QStringLiteral("UPDATE E SET E13 = '%1', E2 = '%2', E11 = '%3' WHERE E3 = (SELECT MAX(E3) FROM E)")
                .arg(row[4], row[5], row[6]));
        addGroupMember(gcnDatabase.query(QStringLiteral("SELECT MAX(E3) FROM E"))->value(0, 0).toInt32().value_or(-1),
                       1);
    }
    setGlobalRecordsets();
    setNameSortField(false);
    gobjMyPreferences.strTableView = getDefaultTableView();
    gobjMyPreferences.mbColorCode = true;
    gobjMyPreferences.intMaxNamesPerScreen = 25;
    gobjMyPreferences.lngUserID = 1;
    gobjMyPreferences.strDefaultUser = QStringLiteral("Ann Lee");
}

// Each window as the program opens it; a modal one runs to its end inside the function.
const std::map<QString, std::function<void()>>& windows() {
    static const std::map<QString, std::function<void()>> list = {
        {"frmDbSetupWizard", [] { frmDbSetupWizard::dbSetupWizard(); }},
        {"frmLogin", [] { frmLogin().exec(); }},
        {"frmMain", [] { (new frmMain)->show(); }},
        {"frmControlPanel",
         [] {
             connectSampleBoard();
             (new frmControlPanel)->show();
         }},
        {"frmSetNotification",
         [] {
             connectSampleBoard();
             frmSetNotification().exec();
         }},
        {"frmTable",
         [] {
             connectSampleBoard();
             (new frmTable)->show();
         }},
        {"frmSplash",
         [] {
             gobjMyPreferences.mbSplash = true;
             gfrmSplash = new frmSplash;
             gfrmSplash->displaySplash();
         }},
        {"frmSplash.about",
         [] {
             gfrmSplash = new frmSplash;
             gfrmSplash->displayAbout();
         }},
    };
    return list;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevantix"));
    QApplication::setOrganizationName(QStringLiteral("Varnel"));
    const QStringList arguments = QApplication::arguments();
    const auto window = arguments.size() == 2 ? windows().find(arguments[1]) : windows().end();
    if (window == windows().end()) {
        std::fputs("usage: brevantix_window NAME, one of:\n", stderr);
        for (const auto& [name, open] : windows())
            std::fprintf(stderr, "  %s\n", qPrintable(name));
        return 2;
    }

    QtBoxService boxes;
    setBoxService(&boxes);
    QtFileChooser files;
    setFileChooser(&files);
    initDataDictionary();
    // Opened from the event loop, so that a modal window runs inside it and the program ends after it.
    QTimer::singleShot(0, [&window] {
        window->second();
        const QWidgetList shown = QApplication::topLevelWidgets();
        if (std::none_of(shown.cbegin(), shown.cend(), [](const QWidget* w) { return w->isVisible(); }))
            QApplication::quit();
    });
    const int rc = QApplication::exec();
    setFileChooser(nullptr);
    setBoxService(nullptr);
    return rc;
}
