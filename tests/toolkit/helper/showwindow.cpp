// Opens one window of the program alone, as a new user first sees it, for scripts/screenshot.sh:
//   brevantix_window NAME
// The window runs with the program's own message boxes and file dialogs; the program ends when it closes.
// `brevantix_window` alone lists the names.
#include "admin/widgets/frmAddUserWizard.h"
#include "admin/widgets/frmAdminControls.h"
#include "admin/widgets/frmDefaultUserProfile.h"
#include "admin/widgets/frmEditUser.h"
#include "admin/widgets/frmPreferences.h"
#include "admin/widgets/frmSetDefaultUser.h"
#include "admin/widgets/frmSetPassword.h"
#include "bulletin/widgets/frmBulletinBoard.h"
#include "bulletin/widgets/frmBulletinBoardAddEdit.h"
#include "bulletin/widgets/frmBulletinBoardManager.h"
#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "diagnostics/widgets/frmCommand.h"
#include "diagnostics/widgets/frmConsole.h"
#include "diagnostics/widgets/frmCreateTableTest.h"
#include "diagnostics/widgets/frmDebugWindow.h"
#include "diagnostics/widgets/frmRegTest.h"
#include "diagnostics/widgets/frmTestModule.h"
#include "dictionary/fields.h"
#include "dictionary/initDataDictionary.h"
#include "dictionary/namesortfield.h"
#include "dictionary/profilestrings.h"
#include "dictionary/programversion.h"
#include "mainwindow/widgets/frmDesktopReminder.h"
#include "mainwindow/widgets/frmDesktopReminder2.h"
#include "mainwindow/widgets/frmRefreshStatus.h"
#include "messages/widgets/frmCustomMemos.h"
#include "messages/widgets/frmMyMessages.h"
#include "messages/widgets/frmReceivedNote.h"
#include "messages/widgets/frmReceivedPhone.h"
#include "messages/widgets/frmSendNote.h"
#include "messages/widgets/frmSendPhone.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "platform/filechooser.h"
#include "platform/widgets/QtBoxService.h"
#include "platform/widgets/QtFileChooser.h"
#include "posting/insertstatement.h"
#include "posting/postboard.h"
#include "posting/postnotes.h"
#include "posting/postphone.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "setup/newdatabase.h"
#include "setup/widgets/frmDbSetupWizard.h"
#include "shell/widgets/frmMain.h"
#include "shell/widgets/statusboardwindows.h"
#include "startup/registryvalues.h"
#include "startup/widgets/frmLogin.h"
#include "startup/widgets/frmSplash.h"
#include "status/widgets/frmControlPanel.h"
#include "status/widgets/frmCurrentStatus.h"
#include "status/widgets/frmSetNotification.h"
#include "status/widgets/frmTable.h"
#include "vacation/widgets/frmReceivedVacationRequest.h"
#include "vacation/widgets/frmSendVacationRequest.h"
#include "vacation/widgets/frmVacationCalendar.h"
#include "vacation/widgets/frmVacationManager.h"
#include "vacation/widgets/vacationeditor.h"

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
    // Static, so the temporary folder and the database file inside it last for the whole run
    // instead of being removed when the function returns.
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("office.dat"));
    NewDatabaseChoice choice;
    choice.strName = QStringLiteral("Front Office");
    // The steps short-circuit, so a failure skips the later steps. It is only reported, and the
    // chosen window still opens on whatever was made.
    if (!createNewDatabase(path, choice) || !connectSharedDatabase(path) ||
        !addEmployee(QStringLiteral("Ann"), QString(), QStringLiteral("Lee"), QString(), QString(), 2, 0, QString()) ||
        !addGroupMember(1, 1))
        std::fputs("brevantix_window: the new database could not be made\n", stderr);
    // The global recordsets are loaded only after the first user and its group membership exist,
    // so the windows see them.
    setGlobalRecordsets();
    // These administration settings are set directly on the global objects rather than read from
    // the new database.
    gobjDBAdmin.mbBBS = true;
    gobjDBAdmin.intBBSPermissions = 1;
    gobjDBAdmin.lngBBSScroll = 15;
    // User ID 1 is the employee just added, so the windows open as that first user.
    gobjMyPreferences.lngUserID = 1;
    gobjMyPreferences.intAdmin = 2;
    gobjMyPreferences.strDefaultUser = QStringLiteral("Lee, Ann");
    gobjMyPreferences.mbColorCodeMessage = true;
    gobjMyPreferences.intMaxMessagesPerScreen = 25;
}

// The main window, shown, for the windows that live in its MDI area.
QMdiArea* shownMainWindow() {
    // Made with new and left to run for the whole program; only its MDI area is handed to the
    // window that opens inside it.
    auto* main = new frmMain;
    main->show();
    return main->mdiArea();
}

// A memo as long as a memo may be, 245 characters.
QString longestMemo() {
    // left(245) cuts the sentence to the memo limit, so the stored memo is exactly as long as the
    // limit allows.
    return QStringLiteral("Working from the north office this week, then at the supplier site; call my mobile for "
                          "anything urgent, otherwise leave a note and I will answer by the end of the day. Back on "
                          "the usual desk next Monday morning, all day long, for the quarterly reviews.")
        .left(245);
}

// The new database with four more colleagues, the five in every status and Ann in the name order "First Last";
// Eve's memo is the longest a memo may be.
void connectSampleBoard() {
    connectNewDatabase();
    // Entries 0 to 3 of each row go to addEmployee. Entries 4 to 6 are then written into the
    // newest row, which is found as the row with the largest E3.
    const QStringList rows[] = {{"Bob", "Ng", "BN", "102", "OUT", "10:30 AM", "Dentist"},
                                {"Cy", "Park", "CP", "103", "DND", "", "Quarterly report"},
                                {"Dee", "Ray", "DR", "104", "VACA", "12/28/2026", ""},
                                {"Eve", "Sol", "ES", "105", "", "", longestMemo()}};
    for (const QStringList& row : rows) {
        addEmployee(row[0], QString(), row[1], row[2], row[3], 0, 0, QString());
        // The three-argument arg fills %1, %2 and %3 in one pass, so a '%' inside a filled text is
        // not filled again.
        gcnDatabase.execute(
            QStringLiteral("UPDATE E SET E13 = '%1', E2 = '%2', E11 = '%3' WHERE E3 = (SELECT MAX(E3) FROM E)")
                .arg(row[4], row[5], row[6]));
        // value_or(-1) stands in when the query gives no number. Each added employee joins group
        // 1, as the first user did.
        addGroupMember(gcnDatabase.query(QStringLiteral("SELECT MAX(E3) FROM E"))->value(0, 0).toInt32().value_or(-1),
                       1);
    }
    // The first user's row is updated after the loop. E3 = 1 picks the row made in
    // connectNewDatabase.
    gcnDatabase.execute(
        QStringLiteral("UPDATE E SET E13 = 'IN', E8 = 'AL', E5 = '101', E11 = 'Front desk' WHERE E3 = 1"));
    // The recordsets are reloaded so they hold the four added rows and the updated values.
    setGlobalRecordsets();
    // The name order is set to "First Last", and the default user right after is written in that
    // same form.
    setNameSortField(false);
    gobjMyPreferences.strDefaultUser = QStringLiteral("Ann Lee");
    gobjMyPreferences.strTableView = getDefaultTableView();
    gobjMyPreferences.mbColorCode = true;
    gobjMyPreferences.intMaxNamesPerScreen = 25;
}

// The sample board with a note and a phone message for Ann, both unread, and notes and phone messages on.
void connectSampleNotes() {
    connectSampleBoard();
    gobjDBAdmin.mbEnableNotes = true;
    gobjDBAdmin.mbEnablePhoneMessages = true;
    gobjDBAdmin.intPhoneFormat = 1;
    // The note is inserted with its last argument 0, while the messages sample below passes 1 for
    // the note it calls read.
    insertNote(2, 1, QStringLiteral("Quarterly figures"),
               QStringLiteral("The figures are in the shared folder.\r\nPlease look at them before Friday."),
               QStringLiteral("09:05:31 AM"), QStringLiteral("12/14/2026"), 0);
    // The current user is 3 while the phone message is sent, then set back to 1, so the windows
    // open as the first user.
    gobjMyPreferences.lngUserID = 3;
    PhoneMessage call;
    call.lngForUserID = 1;
    call.strFromLine1 = QStringLiteral("Jo Brown");
    call.strFromLine2 = QStringLiteral("Brown & Sons Ltd.");
    call.strCalledAt = QStringLiteral("12/14/2026 10:20 AM");
    call.strPhone = QStringLiteral("(555) 123-4567");
    call.strExtension = QStringLiteral("12");
    call.strMessage = QStringLiteral("About the order of last week.");
    call.lngChecks = {1, 0, 0, 0, 1, 0, 0, 0};
    sendPhoneMessage(call);
    gobjMyPreferences.lngUserID = 1;
    // The message recordsets are reloaded after both inserts, so the received windows find the
    // stored rows.
    setGlobalRecordsetsMessages();
}

// The sample board with messages for Ann: two notes from Bob (one read), a phone message Cy took, a vacation
// request from Dee, and Ann's own post beside the welcome post.
void connectSampleMessages() {
    connectSampleBoard();
    insertNote(2, 1, QStringLiteral("Budget meeting"), QStringLiteral("Room 4 at ten."), QStringLiteral("09:15:00 AM"),
               QStringLiteral("12/14/2026"), 0);
    insertNote(2, 1, QStringLiteral("Lunch"), QStringLiteral("Noon?"), QStringLiteral("11:40:12 AM"),
               QStringLiteral("12/11/2026"), 1);
    runInsert([] {
        return InsertStatement(tableP)
            .number(fieldP13, 1)
            .text(fieldP14, QStringLiteral("Mr. Gray"), 1)
            .number(fieldP23, 3)
            .text(fieldP1, QStringLiteral("02:05:00 PM"))
            .text(fieldP2, QStringLiteral("12/12/2026"))
            .number(fieldP20, 0);
    });
    runInsert([] {
        return InsertStatement(tableV)
            .number(fieldV2, 4)
            .number(fieldV11, 1)
            .text(fieldV1, QStringLiteral("12/13/2026"))
            .text(fieldV9, QStringLiteral("08:30:00 AM"))
            .number(fieldV6, 1);
    });
    runInsert([] {
        return InsertStatement(tableB)
            .number(fieldB2, 1)
            .text(fieldB4, QStringLiteral("12/10/2026 04:45:00 PM"))
            .text(fieldB8, QStringLiteral("Holiday party sign-up"));
    });
    // Both the board and the message recordsets are reloaded, since the inserts touch more than
    // one table.
    setGlobalRecordsets();
    setGlobalRecordsetsMessages();
    // Auto-delete settings are turned on so the message list shows its auto-delete state.
    gobjMyPreferences.mbAutoDelete = true;
    gobjMyPreferences.lngAutoDeleteNumber = 2;
    gobjMyPreferences.intAutoDeleteFactor = 5;
    gobjMyPreferences.mbColorCodeMessage = true;
    gobjMyPreferences.intMaxMessagesPerScreen = 25;
}

// The sample board with a few vacations around today and two holidays, the vacation system on.
void connectSampleVacations() {
    connectSampleBoard();
    gobjDBAdmin.mbEnableVacationSystem = true;
    gobjDBAdmin.mbGrayWeekends = true;
    gobjDBAdmin.strNonWorkdays = QStringLiteral("17");
    gobjMyPreferences.mbColorCodeVC = true;
    gobjMyPreferences.intMaxNamesPerScreenVC = 25;
    // Every date is an offset in days from today; text(5) is five days ahead. The vacations and
    // holidays therefore fall around whatever day the helper runs.
    const QDate day = today();
    const auto text = [&](int offset) { return datetext::date(day.addDays(offset)); };
    addVacationSchedule(1, text(-10), text(-14), 0, QString(), 2);
    addVacationSchedule(1, text(12), text(8), 0, QString(), 0);
    addVacationSchedule(2, text(2), text(-1), 0, QString(), 0);
    addVacationSchedule(4, text(20), text(16), 0, QString(), 0);
    addHoliday(text(5), text(5), QStringLiteral("Founders' Day"));
    addHoliday(text(24), text(25), QStringLiteral("Spring Break"));
    setGlobalRecordsets();
}

// Each window as the program opens it; a modal one runs to its end inside the function.
const std::map<QString, std::function<void()>>& windows() {
    // Built once on first use. std::map keeps the names sorted, so lookups are by exact name and
    // the usage list prints in order.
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
        {"frmCustomMemos",
         [] {
             connectSampleBoard();
             frmCustomMemos::formShow(shownMainWindow());
         }},
        {"frmMyMessages",
         [] {
             connectSampleMessages();
             frmMyMessages::formShow(shownMainWindow());
         }},
        {"frmVacationCalendar",
         [] {
             connectSampleVacations();
             frmVacationCalendar::formShow(shownMainWindow());
         }},
        {"frmVacationManager",
         [] {
             connectSampleVacations();
             frmVacationManager::formShow(shownMainWindow());
         }},
        {"frmAdminControls",
         [] {
             connectSampleBoard();
             // The client version is set to the running version before the controls open.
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
        {"frmDefaultUserProfile",
         [] {
             connectSampleBoard();
             gstrClientVersion = QStringLiteral("2.0.2"); // the editor reloads the settings, which check it
             frmDefaultUserProfile::showEditor();
         }},
        {"frmPreferences",
         [] {
             connectSampleBoard();
             // p is a reference, so each assignment below writes straight into the global
             // preferences the window reads.
             classMyPreferences& p = gobjMyPreferences;
             p.strDbLocation = QStringLiteral("/srv/office/office.dat");
             p.strIniPath = QStringLiteral("/opt/brevantix/Brevantix.ini");
             p.strLogFilePath = QStringLiteral("/opt/brevantix/LogFile.txt");
             p.lngDataRefreshNumber = 1;
             p.intDataRefreshFactor = 2;
             p.intMaxNamesPerScreenVC = 15;
             p.lngMaxLogFileSize = 1000;
             p.lngIconBlinkRate = 3;
             p.lngAutoDeleteNumber = 2;
             p.intAutoDeleteFactor = 5;
             p.lngAutoDeleteFrequencyNumber = 1;
             p.intAutoDeleteFrequencyFactor = 4;
             p.mbGenLog = true;
             frmPreferences::showPreferences();
         }},
        {"frmDbSetupWizard", [] { frmDbSetupWizard::dbSetupWizard(); }},
        {"frmCommand", [] { frmCommand::showPrompt(nullptr); }},
        {"frmConsole", [] { frmConsole::formShow(); }},
        {"frmCreateTableTest", [] { frmCreateTableTest::formShow(nullptr); }},
        {"frmDebugWindow",
         [] {
             // formShow returns the window, so sample lines can be put into it after it opens.
             frmDebugWindow* window = frmDebugWindow::formShow(shownMainWindow());
             window->display(QStringLiteral("12/14/2026 03:12:09 PM: Database connection established"));
             window->display(QStringLiteral("12/14/2026 03:12:10 PM: SELECT * FROM G"));
         }},
        {"frmRegTest", [] { frmRegTest::formShow(nullptr); }},
        {"frmTestModule", [] { frmTestModule::load()->show(); }},
        {"frmLogin", [] { frmLogin().exec(); }},
        {"frmMain", [] { (new frmMain)->show(); }},
        {"frmMain.board",
         [] {
             // The main window with a status table and the control panel in its area.
             connectSampleBoard();
             // This entry shows the same main window as "frmMain", with a status table and the
             // control panel opened in its MDI area.
             auto* window = new frmMain;
             window->show();
             openStatusTable(window->mdiArea());
             showControlPanel(window->mdiArea());
         }},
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
        {"frmSendNote",
         [] {
             connectSampleNotes();
             frmSendNote::create();
         }},
        {"frmReceivedNote",
         [] {
             connectSampleNotes();
             frmReceivedNote::openStored(1);
         }},
        {"frmSendPhone",
         [] {
             connectSampleNotes();
             frmSendPhone::create();
         }},
        {"frmReceivedPhone",
         [] {
             connectSampleNotes();
             frmReceivedPhone::openStored(1);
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
        {"frmSendVacationRequest",
         [] {
             connectSampleBoard();
             frmSendVacationRequest::showRequest();
         }},
        {"frmReceivedVacationRequest",
         [] {
             connectSampleBoard();
             gobjDBAdmin.mbEnableVacationSystem = true;
             runInsert([] {
                 return InsertStatement(tableV)
                     .number(fieldV2, 2)
                     .number(fieldV11, 1)
                     .text(fieldV9, QStringLiteral("09:15:00 AM"))
                     .text(fieldV1, QStringLiteral("12/01/2026"))
                     .text(fieldV8, QStringLiteral("12/21/2026"))
                     .text(fieldV10, QStringLiteral("12/24/2026"))
                     .text(fieldV5, QStringLiteral("Family visit over the holidays."), 1)
                     .number(fieldV7, 1)
                     .number(fieldV6, 0)
                     .text(fieldV4, QStringLiteral("On vacation"), 1);
             });
             setGlobalRecordsetsMessages();
             frmReceivedVacationRequest::openVR(1);
         }},
        {"frmVacationAddEdit",
         [] {
             connectSampleBoard();
             gobjDBAdmin.mbEnableVacationSystem = true;
             openVacationAdd(QStringLiteral("Ann Lee"));
         }},
        {"frmVacationAddEdit.edit",
         [] {
             connectSampleBoard();
             gobjDBAdmin.mbEnableVacationSystem = true;
             gobjMyPreferences.lngUserID = 1;
             addVacationSchedule(2, QStringLiteral("12/24/2026"), QStringLiteral("12/21/2026"), 1,
                                 QStringLiteral("On vacation"), 0);
             openVacationEdit(1);
         }},
        {"frmSplash",
         [] {
             // Only the plain splash turns the splash preference on; the about entry below leaves
             // it as it is.
             gobjMyPreferences.mbSplash = true;
             // The global pointer is set before display, so code that reaches the splash through
             // gfrmSplash finds this one.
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
    // The QApplication must exist before any widget or service below is made.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevantix"));
    QApplication::setOrganizationName(QStringLiteral("Varnel"));
    const QStringList arguments = QApplication::arguments();
    // Exactly one argument after the program name is looked up. Any other count gives the end
    // iterator, which leads to the usage text.
    const auto window = arguments.size() == 2 ? windows().find(arguments[1]) : windows().end();
    if (window == windows().end()) {
        std::fputs("usage: brevantix_window NAME, one of:\n", stderr);
        for (const auto& [name, open] : windows())
            std::fprintf(stderr, "  %s\n", qPrintable(name));
        // Exit code 2 marks wrong usage, apart from the code the event loop returns.
        return 2;
    }

    // The message box and file chooser services live on main's stack and are installed before any
    // window can use them.
    QtBoxService boxes;
    setBoxService(&boxes);
    QtFileChooser files;
    setFileChooser(&files);
    // The data dictionary is set up before the timer opens the window, since the window's code may
    // read it.
    initDataDictionary();
    // Opened from the event loop, so that a modal window runs inside it and the program ends after it.
    QTimer::singleShot(0, [&window] {
        window->second();
        // By this point a modal window has already run to its end. If no top-level window is
        // shown, the program quits here instead of waiting with nothing open.
        const QWidgetList shown = QApplication::topLevelWidgets();
        if (std::none_of(shown.cbegin(), shown.cend(), [](const QWidget* w) { return w->isVisible(); }))
            QApplication::quit();
    });
    const int rc = QApplication::exec();
    // Both services are unset after the loop ends, before boxes and files are destroyed at return,
    // so neither global is left pointing at a destroyed object.
    setFileChooser(nullptr);
    setBoxService(nullptr);
    return rc;
}
