/*
 * Edits the current user's preferences, held in gobjMyPreferences, on four tab pages, with some
 * controls forced or locked by the administrator settings in gobjDBAdmin. While the pages are
 * built, addCheck and addNumber record each bound box with a member pointer into
 * classMyPreferences in m_checks and m_numbers. loadPreferences copies the values into the widgets
 * through those lists and then clears m_marks and disables Apply. Edits set marks in m_marks and
 * enable Apply. saveChanges normalizes and checks the entries, builds a PreferenceChanges from the
 * bindings and marks, and passes it to commitPreferences, putting gobjDBAdmin back whenever the
 * save is refused.
 */
#include "admin/widgets/frmPreferences.h"

#include "admin/boundchecks.h"
#include "admin/rights.h"
#include "admin/usernames.h"
#include "admin/widgets/columnlist.h"
#include "admin/widgets/frmSetPassword.h"
#include "admin/widgets/settingspanels.h"
#include "db/filecheck.h"
#include "db/modBrevantixGets.h"
#include "db/passwordandconnection.h"
#include "dictionary/defaultprofile.h"
#include "dictionary/fields.h"
#include "dictionary/profilestrings.h"
#include "platform/boxes.h"
#include "platform/filechooser.h"
#include "session/classDBAdmin.h"
#include "session/refreshrequest.h"
#include "session/runstate.h"
#include "startup/loadAdminSettings.h"
#include "startup/registry.h"
#include "startup/startupports.h"
#include "startup/widgets/frmLogin.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/twips.h"
#include "util/timeunits.h"
#include "util/trap.h"
#include "util/widgets/factorcombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using Prefs = classMyPreferences;

// Offered in the default-user list only when gobjDBAdmin.bolNoUserEnabled is set; when it is the
// shown default user, loadPreferences disables the auto-delete and password controls.
const QString kNoUser = QStringLiteral("<NO USER>");
// The order matters: levelText returns these by position, so full is entry 0, partial is entry 1,
// and everything else is entry 2.
const QStringList kLevels = {QStringLiteral("Full"), QStringLiteral("Partial"), QStringLiteral("None")};

// Any level that is neither kAdminFull nor kAdminPartial, including an unknown value, shows as
// "None".
QString levelText(qint32 level) {
    return level == kAdminFull ? kLevels[0] : level == kAdminPartial ? kLevels[1] : kLevels[2];
}

// Maps the position of the text in startupModeNames to the stored mode: position 0 gives 1,
// position 2 gives 2, and position 1 or text not in the list (-1) gives 0.
qint32 modeOf(const QString& text) {
    const int at = startupModeNames().indexOf(text);
    return at == 0 ? 1 : at == 2 ? 2 : 0;
}

// Turns the factor name shown in the box back into its number, so the stored value follows the
// text and not the item index.
qint32 factorOf(const QComboBox* box) {
    return getFactorNumber(box->currentText());
}

// Callers also pass the joined path rows, such as m_iniPath + m_dbPath + m_logPath.
void setAllEnabled(const QList<QWidget*>& widgets, bool on) {
    for (QWidget* widget : widgets)
        widget->setEnabled(on);
}

} // namespace

// The window flags keep only a title bar and a close button, and the size is fixed below.
frmPreferences::frmPreferences(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      FormWindow(this) {
    setObjectName(QStringLiteral("frmPreferences"));
    // The title is set once from the default user at construction, so a later reload does not
    // change it.
    setWindowTitle(QStringLiteral("Preferences -- ") + gobjMyPreferences.strDefaultUser);
    setWindowIcon(QIcon(QStringLiteral(":/icons/brevantix.png")));

    // The pages must be built before applyPathLock and loadPreferences run, because both use the
    // widgets and bindings these builders create.
    tbsPreferences = new QTabWidget(this);
    tbsPreferences->setObjectName(QStringLiteral("tbsPreferences"));
    tbsPreferences->addTab(buildGeneral(), QStringLiteral("General"));
    tbsPreferences->addTab(buildTables(), QStringLiteral("Tables"));
    tbsPreferences->addTab(buildStartup(), QStringLiteral("Startup/Shutdown"));
    tbsPreferences->addTab(buildPaths(), QStringLiteral("Passwords/Paths"));

    // Apply is created under the name cmdSaveChanges, and the code uses its enabled state as the
    // "there are unsaved edits" flag.
    const ApplyButtons buttons = makeApplyButtons(this, "cmdSaveChanges");
    cmdOK = buttons.cmdOK;
    cmdCancel = buttons.cmdCancel;
    cmdSaveChanges = buttons.cmdApply;
    cmdReset = buttons.cmdReset;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbsPreferences, 1);
    layout->addLayout(buttons.row);

    connect(cmdOK, &QPushButton::clicked, this, &frmPreferences::cmdOK_Click);
    // Cancel closes through unloadForm in the same way as reject, so Escape, the close button and
    // Cancel all leave without saving.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { unloadForm(QDialog::Rejected); });
    // Apply saves without asking and ignores the result, so the window stays open whether the save
    // went through or was refused.
    connect(cmdSaveChanges, &QPushButton::clicked, this, [this] { saveChanges(false); });
    // Reset reloads every widget from gobjMyPreferences, which drops pending edits, clears the
    // marks and disables Apply again.
    connect(cmdReset, &QPushButton::clicked, this, &frmPreferences::loadPreferences);

    // Starts from 7200 x 6350 twips but grows to the layout's size hint so the content always
    // fits, then fixes that size.
    resize(twipsSize(7200, 6350).expandedTo(sizeHint()));
    setFixedSize(size());
    if (parent) {
        // Centers the window over the owner's frame and then raises it by 500 twips.
        const QRect owner = parent->frameGeometry();
        move(owner.left() + (owner.width() - width()) / 2, owner.top() + (owner.height() - height()) / 2 - twips(500));
    }
    // The path lock is applied before loading; cmdEnablePaths_Click can lift it later.
    applyPathLock();
    // Loading sets texts and checks that fire the edit handlers; loadPreferences undoes their
    // effect at its end.
    loadPreferences();
    loadForm();
}

// A null property means the box is not bound; chkStartWithWindows and chkEnablePassword are loaded
// and saved by hand instead. Every toggle enables Apply, including toggles made by
// loadPreferences.
QCheckBox* frmPreferences::addCheck(QWidget* panel, const char* name, const QString& caption,
                                    bool classMyPreferences::*property) {
    auto* box = new QCheckBox(caption, panel);
    box->setObjectName(QString::fromLatin1(name));
    if (property)
        m_checks.append({box, property});
    connect(box, &QCheckBox::toggled, this, &frmPreferences::enableApply);
    return box;
}

// The property must not be null, because every binding is dereferenced in loadPreferences and
// saveChanges. The width fits five digits plus a small margin, and the maximum length comes from
// the field definition.
QLineEdit* frmPreferences::addNumber(QWidget* panel, const char* name, const classTableFields& field,
                                     qint32 classMyPreferences::*property) {
    auto* box = new QLineEdit(panel);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(field.lngMaxLengthField);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    m_numbers.append({box, property});
    connect(box, &QLineEdit::textChanged, this, &frmPreferences::enableApply);
    return box;
}

// Items keep the order of factors. The box starts with no selection until loadPreferences sets it
// with setFactorComboText.
QComboBox* frmPreferences::addFactors(QWidget* panel, const char* name, QList<qint32> factors) {
    auto* box = new QComboBox(panel);
    box->setObjectName(QString::fromLatin1(name));
    for (const qint32 factor : factors)
        box->addItem(getFactorName(factor));
    box->setCurrentIndex(-1);
    connect(box, &QComboBox::currentIndexChanged, this, &frmPreferences::enableApply);
    return box;
}

// Read-only, so the text changes only through browse or loadPreferences. Path boxes are not bound;
// loadPreferences and saveChanges handle them by name.
QLineEdit* frmPreferences::addPath(QWidget* panel, const char* name, const classTableFields& field) {
    auto* box = new QLineEdit(panel);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(field.lngMaxLengthField);
    box->setReadOnly(true);
    connect(box, &QLineEdit::textChanged, this, &frmPreferences::enableApply);
    return box;
}

// The hidden boxes below are still bound through addCheck and addNumber, so their loaded values
// are written back on save and txtIconBlinkRate is still checked by readNumbers.
QWidget* frmPreferences::buildGeneral() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pctPreferences0"));
    cboDefaultUser = new QComboBox(panel);
    cboDefaultUser->setObjectName(QStringLiteral("cboDefaultUser"));
    cboAdmin = new QComboBox(panel);
    cboAdmin->setObjectName(QStringLiteral("cboAdmin"));
    cboAdmin->addItems(kLevels);
    txtEmailAddress = new QLineEdit(panel);
    txtEmailAddress->setObjectName(QStringLiteral("txtEmailAddress"));
    lblEmailAddress = makeLabel(panel, "lblEmailAddress", QStringLiteral("Email Address:"));
    auto* who = new QGridLayout;
    who->addWidget(makeLabel(panel, "lblDefaultUser", QStringLiteral("Default User:")), 0, 0);
    who->addWidget(cboDefaultUser, 0, 1);
    who->addWidget(makeLabel(panel, "lblAdmin", QStringLiteral("Administrative Privileges:")), 1, 0);
    who->addWidget(cboAdmin, 1, 1);
    who->addWidget(lblEmailAddress, 2, 0);
    who->addWidget(txtEmailAddress, 2, 1);
    who->setColumnStretch(1, 1);

    chkGenerateLog = addCheck(panel, "chkGenerateLog", QStringLiteral("Generate log file"), &Prefs::mbGenLog);
    chkAutoFormatPhone = addCheck(panel, "chkAutoFormatPhone", QStringLiteral("Auto-format phone numbers by default"),
                                  &Prefs::mbAutoFormatPhone);
    chkAutoDelete = addCheck(panel, "chkAutoDelete", QStringLiteral("Automatically delete messages older than:"),
                             &Prefs::mbAutoDelete);
    txtAutoDeleteNumber = addNumber(panel, "txtAutoDeleteNumber", fieldE20, &Prefs::lngAutoDeleteNumber);
    cboAutoDeleteFactor = addFactors(panel, "cboAutoDeleteFactor", {4, 5, 6});
    lblAutoDeleteFrequency =
        makeLabel(panel, "lblAutoDeleteFrequency", QStringLiteral("Check for old messages every:"));
    txtAutoDeleteFrequencyNumber =
        addNumber(panel, "txtAutoDeleteFrequencyNumber", fieldE22, &Prefs::lngAutoDeleteFrequencyNumber);
    cboAutoDeleteFrequencyFactor = addFactors(panel, "cboAutoDeleteFrequencyFactor", {4, 5, 6});
    QCheckBox* reminders =
        addCheck(panel, "chkDesktopReminders", QStringLiteral("Enable desktop reminders"), &Prefs::mbDesktopReminders);
    QCheckBox* help = addCheck(panel, "chkHelpBoxes", QStringLiteral("Display help boxes when mouse is over controls"),
                               &Prefs::mbHelpBoxes);
    QLabel* blinkLabel = makeLabel(panel, "lblIconBlinkRate", QStringLiteral("Icon blink rate:"));
    txtIconBlinkRate = addNumber(panel, "txtIconBlinkRate", fieldIconBlinkRate, &Prefs::lngIconBlinkRate);
    QPushButton* viewLog = makeButton(panel, "cmdViewLog", QStringLiteral("View log file"));
    QPushButton* clearLog = makeButton(panel, "cmdClearLog", QStringLiteral("Clear log file"));
    for (QWidget* hidden :
         {static_cast<QWidget*>(reminders), static_cast<QWidget*>(help), static_cast<QWidget*>(blinkLabel),
          static_cast<QWidget*>(txtIconBlinkRate), static_cast<QWidget*>(viewLog), static_cast<QWidget*>(clearLog)})
        hidden->hide();

    auto* autoDelete = new QGridLayout;
    autoDelete->addWidget(chkAutoDelete, 0, 0);
    autoDelete->addWidget(txtAutoDeleteNumber, 0, 1);
    autoDelete->addWidget(cboAutoDeleteFactor, 0, 2);
    autoDelete->addWidget(lblAutoDeleteFrequency, 1, 0, Qt::AlignRight);
    autoDelete->addWidget(txtAutoDeleteFrequencyNumber, 1, 1);
    autoDelete->addWidget(cboAutoDeleteFrequencyFactor, 1, 2);
    autoDelete->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(who);
    layout->addSpacing(twips(120));
    layout->addWidget(chkGenerateLog);
    layout->addWidget(chkAutoFormatPhone);
    layout->addLayout(autoDelete);
    layout->addStretch();

    // The number and factor marks tell commitPreferences, through changes.marks, which auto-delete
    // values were edited. A change of unit also marks the number, because the amount it stands for
    // changes.
    connect(chkAutoDelete, &QCheckBox::toggled, this, &frmPreferences::chkAutoDelete_Click);
    connect(txtAutoDeleteNumber, &QLineEdit::textChanged, this, [this] { m_marks.bolAutoDeleteNumber = true; });
    connect(cboAutoDeleteFactor, &QComboBox::currentIndexChanged, this, [this] {
        m_marks.bolAutoDeleteNumber = true;
        m_marks.bolAutoDeleteFactor = true;
    });
    connect(txtAutoDeleteFrequencyNumber, &QLineEdit::textChanged, this,
            [this] { m_marks.bolAutoDeleteFrequencyNumber = true; });
    connect(cboAutoDeleteFrequencyFactor, &QComboBox::currentIndexChanged, this, [this] {
        m_marks.bolAutoDeleteFrequencyNumber = true;
        m_marks.bolAutoDeleteFrequencyFactor = true;
    });
    return panel;
}

// makeTablesTop supplies the name-order radio buttons and the column list; its callback enables
// Apply for edits made there.
QWidget* frmPreferences::buildTables() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pctPreferences1"));

    txtTableRefresh = addNumber(panel, "txtTableRefresh", fieldDataRefreshNumber, &Prefs::lngDataRefreshNumber);
    cboTableRefreshFactor = addFactors(panel, "cboTableRefreshFactor", {1, 2, 3});
    const TablesTop top =
        makeTablesTop(panel, QString(), txtTableRefresh, cboTableRefreshFactor, [this] { enableApply(); });
    optLastFirst = top.optLastFirst;
    optFirstLast = top.optFirstLast;
    m_columns = top.columns;

    auto* counts = new QGridLayout;
    // Each call adds a number box and its caption as a new row below the earlier ones and records
    // the box as a binding.
    const auto count = [&](const char* name, const classTableFields& field, qint32 Prefs::*property,
                           const QString& caption) {
        QLineEdit* box = addNumber(panel, name, field, property);
        const int row = counts->rowCount();
        counts->addWidget(box, row, 0);
        counts->addWidget(makeLabel(panel, "lblCount", caption), row, 1);
        return box;
    };
    txtMaxNames = count("txtMaxNames", fieldMaxNamesPerScreen, &Prefs::intMaxNamesPerScreen,
                        QStringLiteral("Maximum number of names per screen (Status Table)"));
    txtMaxNamesVC = count("txtMaxNamesVC", fieldMaxNamesVCPerScreen, &Prefs::intMaxNamesPerScreenVC,
                          QStringLiteral("Maximum number of names per screen (Vacation Calendar)"));
    txtMaxMessages = count("txtMaxMessages", fieldMaxMessagesPerScreen, &Prefs::intMaxMessagesPerScreen,
                           QStringLiteral("Maximum number of messages per screen (My Messages)"));
    counts->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(top.layout);
    layout->addLayout(counts);
    layout->addWidget(
        addCheck(panel, "chkColorCode", QStringLiteral("Color-code names based on status"), &Prefs::mbColorCode));
    layout->addWidget(addCheck(panel, "chkColorCodeMessage", QStringLiteral("Color-code messages based on type"),
                               &Prefs::mbColorCodeMessage));
    layout->addWidget(
        addCheck(panel, "chkColorCodeVC", QStringLiteral("Color-code vacation calendar"), &Prefs::mbColorCodeVC));
    layout->addStretch();
    return panel;
}

// chkStartWithWindows has no binding: loadPreferences reads its state from isStartWithWindows, and
// saveChanges writes it only when its mark is set.
QWidget* frmPreferences::buildStartup() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pctPreferences2"));
    cboStartupMode = new QComboBox(panel);
    cboStartupMode->setObjectName(QStringLiteral("cboStartupMode"));
    cboStartupMode->addItems(startupModeNames());
    connect(cboStartupMode, &QComboBox::currentIndexChanged, this, &frmPreferences::enableApply);
    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(rowOf({makeLabel(panel, "lblStartupMode", QStringLiteral("Start up mode:")), cboStartupMode}));
    layout->addWidget(addCheck(panel, "chkAutoLog",
                               QStringLiteral("Log IN and OUT automatically when program opens and closes."),
                               &Prefs::mbAutoLog));
    layout->addWidget(
        addCheck(panel, "chkSysTray", QStringLiteral("Run in system tray on program startup"), &Prefs::mbSystemTray));
    chkStartWithWindows =
        addCheck(panel, "chkStartWithWindows", QStringLiteral("Start program on Windows startup"), nullptr);
    layout->addWidget(chkStartWithWindows);
    chkSplash = addCheck(panel, "chkSplash", QStringLiteral("Show splash screen on program startup"), &Prefs::mbSplash);
    layout->addWidget(chkSplash);
    layout->addWidget(addCheck(panel, "chkLoadCPOnStartup", QStringLiteral("Load Control Panel on program start"),
                               &Prefs::mbLoadCPOnStartup));
    layout->addWidget(addCheck(panel, "chkLoadBBOnStartup", QStringLiteral("Load Bulletin Board on program start"),
                               &Prefs::mbLoadBBOnStartup));
    chkStartupDBError =
        addCheck(panel, "chkStartupDBError", QStringLiteral("Display DB connection errors on program start"),
                 &Prefs::mbStartupDBError);
    layout->addWidget(chkStartupDBError);
    // Hidden but still bound, so mbRememberSettings is loaded and saved unchanged unless set
    // elsewhere.
    addCheck(panel, "chkRememberWindows", QStringLiteral("Remember window settings on program exit"),
             &Prefs::mbRememberSettings)
        ->hide();
    layout->addStretch();
    connect(chkStartWithWindows, &QCheckBox::toggled, this, [this] { m_marks.bolStartWithWindows = true; });
    return panel;
}

// The path widgets are grouped into label, box and Browse triples (m_iniPath, m_dbPath,
// m_logPath), which applyPathLock and cmdEnablePaths_Click enable or disable together.
QWidget* frmPreferences::buildPaths() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pctPreferences3"));
    chkEnablePassword = addCheck(panel, "chkEnablePassword", QStringLiteral("Enable Password"), nullptr);
    cmdSetPassword = makeButton(panel, "cmdSetPassword", QStringLiteral("Change/Set Password"));
    cmdClearPassword = makeButton(panel, "cmdClearPassword", QStringLiteral("Clear Password"));
    chkRememberPassword = addCheck(panel, "chkRememberPassword", QStringLiteral("Remember password when logging in"),
                                   &Prefs::mbRememberPassword);
    auto* passwords = new QGroupBox(QStringLiteral("Password"), panel);
    auto* passwordLayout = new QVBoxLayout(passwords);
    chkEnablePassword->setParent(passwords);
    chkRememberPassword->setParent(passwords);
    cmdSetPassword->setParent(passwords);
    cmdClearPassword->setParent(passwords);
    passwordLayout->addLayout(rowOf({chkEnablePassword, cmdSetPassword, cmdClearPassword}));
    passwordLayout->addWidget(chkRememberPassword);

    auto* paths = new QGroupBox(QStringLiteral("File Paths"), panel);
    cmdEnablePaths = makeButton(paths, "cmdEnablePaths", QStringLiteral("Enable"));
    QLabel* note = makeLabel(paths, "lblPathNote",
                             QStringLiteral("Note:  Use the 'Browse' button to select the file name and location."));
    note->setWordWrap(true);
    auto* grid = new QGridLayout;
    const auto pathRow = [&](const char* labelName, const QString& caption, const char* boxName,
                             const classTableFields& field, const char* browseName) {
        QLabel* label = makeLabel(paths, labelName, caption);
        QLineEdit* box = addPath(paths, boxName, field);
        QPushButton* browseButton = makeButton(paths, browseName, QStringLiteral("Browse"));
        // Without auto-default, pressing Enter while a Browse button has focus does not press it.
        browseButton->setAutoDefault(false);
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(browseButton, row, 2);
        return std::tuple{label, box, browseButton};
    };
    auto [iniLabel, iniBox, iniBrowse] =
        pathRow("lblIniPath", QStringLiteral(".ini file path:"), "txtIniPath", fieldIniFilePath, "cmdBrowseIniPath");
    auto [dbLabel, dbBox, dbBrowse] =
        pathRow("lblDBPath", QStringLiteral("Database path:"), "txtDbPath", fieldDBLocation, "cmdBrowseDBPath");
    auto [logLabel, logBox, logBrowse] = pathRow("lblLogFilePath", QStringLiteral("Log file path:"), "txtLogFilePath",
                                                 fieldLogFilePath, "cmdBrowseLogFilePath");
    txtIniPath = iniBox;
    txtDbPath = dbBox;
    txtLogFilePath = logBox;
    m_iniPath = {iniLabel, iniBox, iniBrowse};
    m_dbPath = {dbLabel, dbBox, dbBrowse};
    m_logPath = {logLabel, logBox, logBrowse};
    grid->setColumnStretch(1, 1);
    auto* pathLayout = new QVBoxLayout(paths);
    auto* top = new QHBoxLayout;
    top->addWidget(note, 1);
    top->addWidget(cmdEnablePaths);
    pathLayout->addLayout(top);
    pathLayout->addLayout(grid);

    txtMaxLogFileSize = addNumber(panel, "txtMaxLogFileSize", fieldMaxLogFileSize, &Prefs::lngMaxLogFileSize);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(passwords);
    layout->addWidget(paths);
    layout->addLayout(rowOf({makeLabel(panel, "lblMaxLogFileSize", QStringLiteral("Maximum Log File Size:")),
                             txtMaxLogFileSize, makeLabel(panel, "lblMaxLogFileSizeKB", QStringLiteral("kb"))}));
    layout->addStretch();

    connect(chkEnablePassword, &QCheckBox::toggled, this, &frmPreferences::chkEnablePassword_Click);
    connect(cmdSetPassword, &QPushButton::clicked, this, &frmPreferences::cmdSetPassword_Click);
    connect(cmdClearPassword, &QPushButton::clicked, this, &frmPreferences::cmdClearPassword_Click);
    connect(cmdEnablePaths, &QPushButton::clicked, this, &frmPreferences::cmdEnablePaths_Click);
    // saveChanges copies a path only when its mark is set; otherwise the stored path is kept.
    connect(txtIniPath, &QLineEdit::textChanged, this, [this] { m_marks.bolIniPath = true; });
    connect(txtDbPath, &QLineEdit::textChanged, this, [this] { m_marks.bolDbPath = true; });
    connect(txtLogFilePath, &QLineEdit::textChanged, this, [this] { m_marks.bolLogPath = true; });
    // saveChanges writes lngMaxLogFileSize only when this mark is set, unlike the other bound
    // numbers.
    connect(txtMaxLogFileSize, &QLineEdit::textChanged, this, [this] { m_marks.bolMaxLogSize = true; });
    connect(iniBrowse, &QPushButton::clicked, this, [this] {
        // Uses a pipe-separated filter. When ".ini" is passed, it is appended to a chosen name
        // that does not already end in it.
        browse(txtIniPath, QStringLiteral("Configuration File (*.ini)|*.ini|All Files (*.*)|*.*"),
               QStringLiteral("Select configuration file..."), QStringLiteral(".ini"));
    });
    connect(dbBrowse, &QPushButton::clicked, this, [this] {
        // An empty extension means the chosen database name is used exactly as chosen.
        browse(txtDbPath, QStringLiteral("Brevantix Database (*.dat)|*.dat|All Files (*.*)|*.*"),
               QStringLiteral("Select database file..."), QString());
    });
    connect(logBrowse, &QPushButton::clicked, this, [this] {
        browse(txtLogFilePath, QStringLiteral("Log File (*.txt)|*.txt|All Files (*.*)|*.*"),
               QStringLiteral("Select log file..."), QStringLiteral(".txt"));
    });
    return panel;
}

// The dialog lives on the stack: exec blocks until it closes, and the dialog is destroyed on
// return.
void frmPreferences::showPreferences(QWidget* owner) {
    frmPreferences dialog(owner);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.exec();
}

// Escape and the title-bar close button end up here, so they close through unloadForm like Cancel.
void frmPreferences::reject() {
    unloadForm(QDialog::Rejected);
}

// Clears the flag that loadPreferences and chkEnablePassword_Click set from turnsPasswordOn, so it
// does not stay set after the window closes.
void frmPreferences::formUnload() {
    gbolEnablingPassword = false;
}

void frmPreferences::enableApply() {
    cmdSaveChanges->setEnabled(true);
}

// When paths are locked, all three path rows are disabled and only the Enable button is active;
// when unlocked, the reverse.
void frmPreferences::applyPathLock() {
    const bool locked = gobjDBAdmin.mbLockPaths;
    setAllEnabled(m_iniPath + m_dbPath + m_logPath, !locked);
    cmdEnablePaths->setEnabled(locked);
}

// Signals are blocked so that clearing and refilling does not fire change handlers. Entry 0 is the
// placeholder, then "<NO USER>" if allowed, then each listed user.
void frmPreferences::fillDefaultUserList() {
    const QSignalBlocker blocker(cboDefaultUser);
    cboDefaultUser->clear();
    cboDefaultUser->addItem(QStringLiteral("<select user>"));
    if (gobjDBAdmin.bolNoUserEnabled)
        cboDefaultUser->addItem(kNoUser);
    for (const qint32 id : listedUserIDs())
        cboDefaultUser->addItem(getUserName(id));
    cboDefaultUser->setCurrentIndex(0);
}

// Each value is read from gobjMyPreferences, then policy from gobjDBAdmin decides what may be
// edited. The run must end by disabling Apply and clearing the marks, because the loading steps
// fire the edit handlers.
void frmPreferences::loadPreferences() {
    const classMyPreferences& prefs = gobjMyPreferences;
    trapped("loadPreferences", [&] { m_columns->fill(prefs.strTableView); });
    trapped("loadPreferences", [&] { fillDefaultUserList(); });
    // setText fires textChanged, which enables Apply and sets marks such as bolMaxLogSize.
    for (const NumberBinding& number : m_numbers)
        number.first->setText(QString::number(prefs.*number.second));
    txtIniPath->setText(prefs.strIniPath);
    txtDbPath->setText(prefs.strDbLocation);
    txtLogFilePath->setText(prefs.strLogFilePath);
    txtEmailAddress->setText(prefs.strEmailAddress);
    // The email address, admin level and default user are shown for reference only and are always
    // disabled here.
    txtEmailAddress->setEnabled(false);
    lblEmailAddress->setEnabled(false);

    for (const CheckBinding& check : m_checks)
        check.first->setChecked(prefs.*check.second);
    // Administrator policy: a forced log file locks the log box, and phone formatting is editable
    // only when a phone format is set and phone messages are enabled.
    chkGenerateLog->setEnabled(!gobjDBAdmin.mbForceLogFile);
    chkSplash->setEnabled(!gobjDBAdmin.mbSplashScreen);
    chkAutoFormatPhone->setEnabled(gobjDBAdmin.intPhoneFormat != 0 && gobjDBAdmin.mbEnablePhoneMessages);
    cboAdmin->setCurrentText(levelText(prefs.intAdmin));
    setFactorComboText(cboTableRefreshFactor, prefs.intDataRefreshFactor, -1);
    setFactorComboText(cboAutoDeleteFactor, prefs.intAutoDeleteFactor, -1);
    setFactorComboText(cboAutoDeleteFrequencyFactor, prefs.intAutoDeleteFrequencyFactor, -1);
    cboStartupMode->setCurrentText(startupModeText(prefs.intStartupMode));
    cboAdmin->setEnabled(false);
    cboDefaultUser->setEnabled(false);

    chkEnablePassword->setChecked(prefs.mbEnablePassword);
    chkRememberPassword->setChecked(prefs.mbRememberPassword);
    chkStartWithWindows->setChecked(isStartWithWindows());
    // Setting 1 forces the box on and locks it, setting 2 forces it off and locks it, and any
    // other value leaves it editable. The forced state is what saveChanges later stores in
    // mbEnablePassword.
    switch (gobjDBAdmin.intPasswordSettings) {
    case 1:
        chkEnablePassword->setChecked(true);
        chkEnablePassword->setEnabled(false);
        break;
    case 2:
        chkEnablePassword->setChecked(false);
        chkEnablePassword->setEnabled(false);
        break;
    default:
        chkEnablePassword->setEnabled(true);
        break;
    }
    (prefs.mbNameLastFirst ? optLastFirst : optFirstLast)->setChecked(true);

    // If the stored default user is not in the list, the placeholder at index 0 stays selected.
    const int shown = cboDefaultUser->findText(prefs.strDefaultUser);
    if (shown >= 0) {
        const QSignalBlocker blocker(cboDefaultUser);
        cboDefaultUser->setCurrentIndex(shown);
    }
    const QList<QWidget*> autoDelete = {
        chkAutoDelete,          txtAutoDeleteNumber,          cboAutoDeleteFactor,
        lblAutoDeleteFrequency, txtAutoDeleteFrequencyNumber, cboAutoDeleteFrequencyFactor};
    // For example, with "<NO USER>" shown, chkEnablePassword has just been disabled, so
    // turnsPasswordOn returns false and gbolEnablingPassword is cleared.
    if (cboDefaultUser->currentText() == kNoUser) {
        setAllEnabled(autoDelete, false);
        setAllEnabled({chkEnablePassword, cmdSetPassword, cmdClearPassword, chkRememberPassword}, false);
        gbolEnablingPassword = turnsPasswordOn();
    } else {
        setAllEnabled({cmdSetPassword, cmdClearPassword, chkRememberPassword}, true);
        setAllEnabled(autoDelete, true);
        // Even when the administrator's setting locks the box, its dependent controls still follow
        // its checked state through chkAutoDelete_Click.
        chkAutoDelete->setEnabled(!gobjDBAdmin.mbAutoDeleteMax);
        // These handlers are called directly so the dependent controls follow the loaded checks.
        // The marks and Apply state they set are cleared below.
        chkEnablePassword_Click();
        chkAutoDelete_Click();
    }
    chkStartupDBError->setEnabled(!gbolQuiet);

    // These two lines must stay last so that nothing done by the load counts as an edit.
    cmdSaveChanges->setEnabled(false);
    m_marks = PreferenceMarks{};
}

// Runs on every toggle and when loadPreferences calls it. The remember, set and clear controls are
// usable only while the password box is checked.
void frmPreferences::chkEnablePassword_Click() {
    enableApply();
    m_marks.bolEnablePassword = true;
    const bool on = chkEnablePassword->isChecked();
    setAllEnabled({chkRememberPassword, cmdSetPassword, cmdClearPassword}, on);
    gbolEnablingPassword = turnsPasswordOn();
}

// True only when the box is editable, checked, and the stored preference is off. For example,
// stored off, box checked and enabled gives true; a box locked by setting 1 gives false.
bool frmPreferences::turnsPasswordOn() const {
    return chkEnablePassword->isEnabled() && chkEnablePassword->isChecked() && !gobjMyPreferences.mbEnablePassword;
}

// Marks all five auto-delete values as edited, so commitPreferences gets them together whenever
// the box changes.
void frmPreferences::chkAutoDelete_Click() {
    m_marks.bolAutoDelete = m_marks.bolAutoDeleteNumber = m_marks.bolAutoDeleteFactor = true;
    m_marks.bolAutoDeleteFrequencyNumber = m_marks.bolAutoDeleteFrequencyFactor = true;
    const bool on = chkAutoDelete->isChecked();
    setAllEnabled({txtAutoDeleteNumber, cboAutoDeleteFactor, lblAutoDeleteFrequency, txtAutoDeleteFrequencyNumber,
                   cboAutoDeleteFrequencyFactor},
                  on);
}

// Starts in the folder of the current path, or in no folder when the box is empty, with the
// current file name filled in. A cancelled or empty choice leaves the box as it was.
void frmPreferences::browse(QLineEdit* box, const QString& filter, const QString& title, const QString& extension) {
    const QFileInfo current(box->text());
    FileDialogRequest request;
    request.initialFolder = box->text().isEmpty() ? QString() : current.absolutePath();
    request.fileName = current.fileName();
    request.filter = filter;
    request.title = title;
    const std::optional<QString> chosen = fileChooser().saveFile(request);
    if (!chosen || chosen->isEmpty())
        return;
    QString path = *chosen;
    // For example, "C:/logs/app" with ".txt" becomes "C:/logs/app.txt".
    if (!extension.isEmpty() && !path.endsWith(extension))
        path += extension;
    box->setText(path);
}

// Lifts the path lock only after a successful login prompt. The ini row stays locked while
// gbolIniPathLocked is set, even after a successful login.
void frmPreferences::cmdEnablePaths_Click() {
    if (!frmLogin::loginPrompt(0)) {
        msgBox(QStringLiteral("Access to the file paths has been denied."), BoxButtons::OK, BoxIcon::Exclamation);
        return;
    }
    setAllEnabled(m_dbPath + m_logPath, true);
    if (!gbolIniPathLocked)
        setAllEnabled(m_iniPath, true);
    cmdEnablePaths->setEnabled(false);
}

void frmPreferences::cmdSetPassword_Click() {
    // Changing the password opens another window during which this dialog may be destroyed; the
    // guard skips the refresh if it was.
    QPointer<frmPreferences> self(this);
    frmSetPassword::modifyPassword(gobjMyPreferences.lngUserID);
    if (self)
        refreshPass().formRefreshAll(false);
}

void frmPreferences::cmdClearPassword_Click() {
    if (msgBox(QStringLiteral("Are you sure you want to clear the user password for \"") +
                   gobjMyPreferences.strDefaultUser + QStringLiteral("?\""),
               BoxButtons::YesNo, BoxIcon::Question) != BoxResult::Yes)
        return;
    const qint32 id = gobjMyPreferences.lngUserID;
    // Short-circuit: clearPassword is not called when mayChangePassword refuses. On success the
    // admin settings are reloaded.
    if (mayChangePassword(id) && clearPassword(id)) {
        msgBox(QStringLiteral("The password has been cleared."), BoxButtons::OK, BoxIcon::Information);
        loadAdminSettings();
    } else {
        msgBox(QStringLiteral("The password could not be cleared."), BoxButtons::OK, BoxIcon::Exclamation);
    }
}

// Collects the raw texts and the factor numbers that checkPreferenceNumbers checks as a set.
PreferenceNumbers frmPreferences::readNumbers() const {
    PreferenceNumbers numbers;
    numbers.strAutoDeleteNumber = txtAutoDeleteNumber->text();
    numbers.strAutoDeleteFrequencyNumber = txtAutoDeleteFrequencyNumber->text();
    numbers.strTableRefresh = txtTableRefresh->text();
    numbers.strMaxNames = txtMaxNames->text();
    numbers.strMaxNamesVC = txtMaxNamesVC->text();
    numbers.strMaxMessages = txtMaxMessages->text();
    numbers.strMaxLogFileSize = txtMaxLogFileSize->text();
    numbers.strIconBlinkRate = txtIconBlinkRate->text();
    numbers.intRefreshFactor = factorOf(cboTableRefreshFactor);
    numbers.intAutoDeleteFactor = factorOf(cboAutoDeleteFactor);
    numbers.intAutoDeleteFrequencyFactor = factorOf(cboAutoDeleteFrequencyFactor);
    return numbers;
}

// Returns 7 when there is nothing to save or the user declines, 2 when the user cancels or the
// save is refused, and 6 after a completed save; cmdOK_Click relies on these three values.
int frmPreferences::saveChanges(bool bolAsk) {
    // A disabled Apply means no edits since the last load or save, so nothing is asked or written.
    if (!cmdSaveChanges->isEnabled())
        return 7;
    if (bolAsk) {
        const BoxResult answer =
            msgBox(QStringLiteral("Do you want to save these changes?"), BoxButtons::YesNoCancel, BoxIcon::None);
        if (answer == BoxResult::No)
            return 7;
        if (answer != BoxResult::Yes)
            return 2;
    }
    // The check of a new database loads its identity; a save that does not go through puts this one back.
    const classDBAdmin identity = gobjDBAdmin;
    // Each refusal restores the copied admin settings and their default profile, then returns 2.
    const auto refuse = [&identity] {
        gobjDBAdmin = identity;
        applyDefaultUserProfile(identity.strDefaultUserProfile);
        return 2;
    };
    return trapped("saveChanges", 2, [&] {
        // Number texts are rewritten in their normalized form before anything is checked, so the
        // user sees the values that are checked and saved.
        for (QLineEdit* box : {txtAutoDeleteNumber, txtAutoDeleteFrequencyNumber, txtTableRefresh, txtMaxNames,
                               txtMaxNamesVC, txtMaxMessages, txtMaxLogFileSize, txtIconBlinkRate})
            box->setText(normalizedNumberText(box->text()));
        // The database file is checked only when its path was edited; an unchanged path is not
        // checked again.
        if (m_marks.bolDbPath && !validateDatabaseFile(txtDbPath->text())) {
            msgBox(QStringLiteral("The selected database is not valid or does not exist: ") + txtDbPath->text(),
                   BoxButtons::OK, BoxIcon::Exclamation);
            return refuse();
        }
        PreferenceChanges changes;
        changes.marks = m_marks;
        // Yes moves the old log; No asks again, where Yes deletes it, No leaves it, and anything
        // else refuses; Cancel at the first question also refuses.
        if (m_marks.bolLogPath) {
            const BoxResult move =
                msgBox(QStringLiteral("You have chosen a new log file location, would you like to move the existing "
                                      "log file to the new location?"),
                       BoxButtons::YesNoCancel, BoxIcon::Question);
            if (move == BoxResult::Yes)
                changes.oldLog = OldLogFile::Move;
            else if (move == BoxResult::No) {
                const BoxResult remove = msgBox(QStringLiteral("Would you like to delete the old log file?"),
                                                BoxButtons::YesNoCancel, BoxIcon::Question);
                if (remove == BoxResult::Yes)
                    changes.oldLog = OldLogFile::Delete;
                else if (remove != BoxResult::No)
                    return refuse();
            } else
                return refuse();
        }
        // An empty message means every number was accepted; any other text is shown and the save
        // is refused.
        const QString refused = checkPreferenceNumbers(readNumbers());
        if (!refused.isEmpty()) {
            msgBox(refused, BoxButtons::OK, BoxIcon::Exclamation);
            return refuse();
        }

        classMyPreferences& values = changes.values;
        // Starting from the current preferences keeps every value this form does not show. Bound
        // numbers that do not parse become 0.
        values = gobjMyPreferences;
        for (const NumberBinding& number : m_numbers)
            if (number.second != &Prefs::lngMaxLogFileSize || m_marks.bolMaxLogSize)
                values.*number.second = wholeNumber(number.first->text()).value_or(0);
        for (const CheckBinding& check : m_checks)
            values.*check.second = check.first->isChecked();
        values.mbEnablePassword = chkEnablePassword->isChecked();
        values.intDataRefreshFactor = factorOf(cboTableRefreshFactor);
        values.intAutoDeleteFactor = factorOf(cboAutoDeleteFactor);
        values.intAutoDeleteFrequencyFactor = factorOf(cboAutoDeleteFrequencyFactor);
        values.intStartupMode = modeOf(cboStartupMode->currentText());
        values.mbNameLastFirst = optLastFirst->isChecked();
        values.strTableView = m_columns->build();
        if (m_marks.bolDbPath)
            values.strDbLocation = txtDbPath->text();
        if (m_marks.bolLogPath)
            values.strLogFilePath = txtLogFilePath->text();
        if (m_marks.bolStartWithWindows)
            values.mbStartWithWindows = chkStartWithWindows->isChecked();
        if (m_marks.bolIniPath)
            values.strIniPath = txtIniPath->text();
        // If the commit fails, the refusal puts back the admin settings the database check may
        // have replaced.
        if (!commitPreferences(changes))
            return refuse();

        // The message boxes and the refresh pass may destroy this dialog, so the reload at the end
        // runs only if it still exists.
        QPointer<frmPreferences> self(this);
        msgBox(QStringLiteral("The settings you have selected have been saved."), BoxButtons::OK, BoxIcon::Exclamation);
        // Apply is disabled before the refresh so the form shows no pending edits while other
        // windows update.
        cmdSaveChanges->setEnabled(false);
        programControl().calcRefresh();
        refreshPass().formRefreshAll(false);
        // The database switch is deferred: the flag is set here and the reconnect happens after
        // this window closes.
        if (changes.marks.bolDbPath) {
            msgBox(QStringLiteral("You will be connected to the new database when this window closes."), BoxButtons::OK,
                   BoxIcon::Information);
            gbolReconnectPending = true;
        }
        if (self)
            loadPreferences();
        return 6;
    });
}

// Closes only on 6 (saved) or 7 (nothing to save or changes declined); on 2 the window stays open
// with the edits still in place.
void frmPreferences::cmdOK_Click() {
    const int result = saveChanges(true);
    if (result == 6 || result == 7)
        unloadForm(QDialog::Accepted);
}
