// Opens one window of the program alone, as a new user first sees it, for scripts/screenshot.sh:
//   brevantix_window NAME
// The window runs with the program's own message boxes and file dialogs; the program ends when it closes.
// `brevantix_window` alone lists the names.
#include "admin/widgets/frmAddUserWizard.h"
#include "admin/widgets/frmAdminControls.h"
#include "admin/widgets/frmEditUser.h"
#include "admin/widgets/frmSetDefaultUser.h"
#include "admin/widgets/frmSetPassword.h"
#include "bulletin/widgets/frmBulletinBoard.h"
#include "bulletin/widgets/frmBulletinBoardAddEdit.h"
#include "bulletin/widgets/frmBulletinBoardManager.h"
#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "dictionary/initDataDictionary.h"
#include "dictionary/namesortfield.h"
#include "dictionary/profilestrings.h"
#include "dictionary/programversion.h"
#include "mainwindow/widgets/frmDesktopReminder.h"
#include "mainwindow/widgets/frmDesktopReminder2.h"
#include "mainwindow/widgets/frmMain.h"
#include "mainwindow/widgets/frmRefreshStatus.h"
#include "platform/boxes.h"
#include "platform/filechooser.h"
#include "platform/widgets/QtBoxService.h"
#include "platform/widgets/QtFileChooser.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "setup/newdatabase.h"
#include "setup/widgets/frmDbSetupWizard.h"
#include "startup/registryvalues.h"
#include "startup/widgets/frmLogin.h"
#include "startup/widgets/frmSplash.h"
#include "status/widgets/frmControlPanel.h"
#include "status/widgets/frmCurrentStatus.h"
#include "status/widgets/frmSetNotification.h"
#include "status/widgets/frmTable.h"

#include <QApplication>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

namespace {

// A new database as the setup wizard makes it (with its welcome post), connected, and its first user, a full
// administrator, logged in: what the windows that show stored rows need.
void connectNewDatabase() {
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("office.dat"));
    NewDatabaseChoice choice;
    choice.strName = QStringLiteral("Front Office");
    if (!createNewDatabase(path, choice) || !connectSharedDatabase(path) ||
        !addEmployee(QStringLiteral("Ann"), QString(), QStringLiteral("Lee"), QString(), QString(), 2, 0, QString()) ||
        !addGroupMember(1, 1))
        std::fputs("brevantix_window: the new database could not be made\n", stderr);
    setGlobalRecordsets();
    gobjDBAdmin.mbBBS = true;
    gobjDBAdmin.intBBSPermissions = 1;
    gobjDBAdmin.lngBBSScroll = 15;
    gobjMyPreferences.lngUserID = 1;
    gobjMyPreferences.intAdmin = 2;
    gobjMyPreferences.strDefaultUser = QStringLiteral("Lee, Ann");
    gobjMyPreferences.mbColorCodeMessage = true;
    gobjMyPreferences.intMaxMessagesPerScreen = 25;
}

// The main window, shown, for the windows that live in its MDI area.
QMdiArea* shownMainWindow() {
    auto* main = new frmMain;
    main->show();
    return main->mdiArea();
}

// The new database with four more colleagues, the five in every status and Ann in the name order "First Last".
void connectSampleBoard() {
    connectNewDatabase();
    const QStringList rows[] = {{"Bob", "Ng", "BN", "102", "OUT", "10:30 AM", "Dentist"},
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
    gcnDatabase.execute(
        QStringLiteral("UPDATE E SET E13 = 'IN', E8 = 'AL', E5 = '101', E11 = 'Front desk' WHERE E3 = 1"));
    setGlobalRecordsets();
    setNameSortField(false);
    gobjMyPreferences.strDefaultUser = QStringLiteral("Ann Lee");
    gobjMyPreferences.strTableView = getDefaultTableView();
    gobjMyPreferences.mbColorCode = true;
    gobjMyPreferences.intMaxNamesPerScreen = 25;
}

// Each window as the program opens it; a modal one runs to its end inside the function.
const std::map<QString, std::function<void()>>& windows() {
    static const std::map<QString, std::function<void()>> list = {
        {"frmAddUserWizard", [] { frmAddUserWizard::requiredWizard(); }},
        {"frmAddUserWizard.normal",
         [] {
             connectNewDatabase();
             frmAddUserWizard::normalWizard();
         }},
        {"frmBulletinBoard",
         [] {
             connectNewDatabase();
             frmBulletinBoard::formShow(shownMainWindow());
         }},
        {"frmBulletinBoardAddEdit",
         [] {
             connectNewDatabase();
             frmBulletinBoardAddEdit::formOpenAdd();
         }},
        {"frmBulletinBoardAddEdit.edit",
         [] {
             connectNewDatabase();
             frmBulletinBoardAddEdit::formOpenEdit(1);
         }},
        {"frmBulletinBoardManager",
         [] {
             connectNewDatabase();
             frmBulletinBoardManager::formShow(shownMainWindow());
         }},
        {"frmAdminControls",
         [] {
             connectSampleBoard();
             gstrClientVersion = runningVersion();
             frmAdminControls::systemControls();
         }},
        {"frmCurrentStatus",
         [] {
             connectSampleBoard();
             frmCurrentStatus().exec();
         }},
        {"frmEditUser",
         [] {
             connectSampleBoard();
             frmEditUser::editUsers();
         }},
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
        {"frmRefreshStatus", [] { (new frmRefreshStatus)->show(); }},
        {"frmDesktopReminder", [] { (new frmDesktopReminder)->show(); }},
        {"frmDesktopReminder2", [] { (new frmDesktopReminder2)->show(); }},
        {"frmSetDefaultUser",
         [] {
             connectNewDatabase();
             frmSetDefaultUser::setDefaultUser(true);
         }},
        {"frmSetPassword",
         [] {
             connectNewDatabase();
             frmSetPassword::modifyPassword(1);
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
