/*
 * Builds the three-page editor of the default user profile and moves values between its controls
 * and the stored profile. As each check box, number box and unit combo is built, it is registered
 * under its profile position in m_checks, m_numbers or m_factors. loadDefaultProfile fills the
 * registered controls from the stored profile, and readControls reads them back into a
 * ProfileValues; the start-up mode, name order and table columns are handled apart. Every edit
 * calls enableApply, which marks the profile changed and enables Apply. saveDefaultProfile then
 * normalizes and checks the values, stores the whole profile string and reloads, and it can only
 * see controls registered before the first load.
 */
#include "admin/widgets/frmDefaultUserProfile.h"

#include "admin/boundchecks.h"
#include "admin/rights.h"
#include "admin/widgets/columnlist.h"
#include "admin/widgets/settingspanels.h"
#include "dictionary/fields.h"
#include "dictionary/profilestrings.h"
#include "platform/boxes.h"
#include "startup/loadAdminSettings.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/twips.h"
#include "util/timeunits.h"
#include "util/trap.h"
#include "util/widgets/factorcombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using namespace profileindex;

// The start-up mode's stored number by its list entry.
QString startupModeValue(const QString& text, const QString& none) {
    // Example: the second list entry (position 1) stores "0" and the first stores "1"; text not in
    // the list (position -1) stores the caller's fallback.
    const int at = startupModeNames().indexOf(text);
    return at == 0 ? QStringLiteral("1") : at == 1 ? QStringLiteral("0") : at == 2 ? QStringLiteral("2") : none;
}

} // namespace

// All pages are built before loadDefaultProfile, because loading only reaches controls already
// registered; the window is fixed at the larger of the twips size and the layout's size hint.
frmDefaultUserProfile::frmDefaultUserProfile(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      FormWindow(this) {
    setObjectName(QStringLiteral("frmDefaultUserProfile"));
    setWindowTitle(QStringLiteral("Default User Profile"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/brevantix.png")));

    tbsDUP = new QTabWidget(this);
    tbsDUP->setObjectName(QStringLiteral("tbsDUP"));
    tbsDUP->addTab(buildGeneral(), QStringLiteral("General"));
    tbsDUP->addTab(buildTables(), QStringLiteral("Tables"));
    tbsDUP->addTab(buildStartup(), QStringLiteral("Startup/Shutdown"));

    const ApplyButtons buttons = makeApplyButtons(this, "cmdApply");
    cmdOK = buttons.cmdOK;
    cmdCancel = buttons.cmdCancel;
    cmdApply = buttons.cmdApply;
    cmdReset = buttons.cmdReset;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbsDUP, 1);
    layout->addLayout(buttons.row);

    // Cancel and Escape close without saving, Apply saves without asking and keeps the window
    // open, and Reset reloads the stored profile, discarding edits.
    connect(cmdOK, &QPushButton::clicked, this, &frmDefaultUserProfile::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { unloadForm(QDialog::Rejected); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { saveDefaultProfile(false); });
    connect(cmdReset, &QPushButton::clicked, this, &frmDefaultUserProfile::loadDefaultProfile);

    resize(twipsSize(7170, 6355).expandedTo(sizeHint()));
    setFixedSize(size());
    loadDefaultProfile();
    loadForm();
}

// Registers the box under its profile position so loading and saving find it; a toggle reruns the
// enabling of dependent rows before marking the profile changed.
QCheckBox* frmDefaultUserProfile::addCheck(QWidget* panel, int index, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, panel);
    box->setObjectName(QString::fromLatin1(name));
    m_checks.insert(index, box);
    connect(box, &QCheckBox::toggled, this, [this] {
        applyEnabling();
        enableApply();
    });
    return box;
}

// A maxLength of 0 or less keeps the line edit's default limit; the width fits five digits plus a
// small margin.
QLineEdit* frmDefaultUserProfile::addNumber(QWidget* panel, int index, const char* name, int maxLength) {
    auto* box = new QLineEdit(panel);
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    m_numbers.insert(index, box);
    connect(box, &QLineEdit::textChanged, this, &frmDefaultUserProfile::enableApply);
    return box;
}

// Entries keep the order of factors, so the entry at position i names factors[i]; saving maps the
// shown name back with getFactorNumber.
QComboBox* frmDefaultUserProfile::addFactors(QWidget* panel, int index, const char* name, QList<qint32> factors) {
    auto* box = new QComboBox(panel);
    box->setObjectName(QString::fromLatin1(name));
    for (const qint32 factor : factors)
        box->addItem(getFactorName(factor));
    m_factors.insert(index, box);
    connect(box, &QComboBox::currentIndexChanged, this, &frmDefaultUserProfile::enableApply);
    return box;
}

QWidget* frmDefaultUserProfile::buildGeneral() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pctAdminControl0"));
    // The numbers are profile positions; 4 and 15 are also read by applyEnabling to enable the
    // log-size row and the auto-delete row.
    QCheckBox* genLog = addCheck(panel, 4, "chkDUPGenLog", QStringLiteral("Generate log file"));
    QLabel* sizeLabel = makeLabel(panel, "lblDUPMaxLogFileSize", QStringLiteral("Max log file size:"));
    QLineEdit* size = addNumber(panel, kMaxLogFileSize, "txtDUPMaxLogFileSize", fieldMaxLogFileSize.lngMaxLengthField);
    QLabel* kb = makeLabel(panel, "lblDUPMaxLogFileSizeKB", QStringLiteral("kb"));
    m_logSize = {sizeLabel, size, kb};
    QCheckBox* phone =
        addCheck(panel, 5, "chkDUPAutoFormatPhone", QStringLiteral("Auto-format phone numbers by default"));
    QCheckBox* password = addCheck(panel, 12, "chkDUPEnablePassword", QStringLiteral("Enable Password"));
    QCheckBox* autoDelete =
        addCheck(panel, 15, "chkDUPAutoDelete", QStringLiteral("Automatically delete messages older than:"));
    QLineEdit* age = addNumber(panel, kAutoDeleteNumber, "txtDUPAutoDeleteNumber", fieldE20.lngMaxLengthField);
    QComboBox* ageUnit = addFactors(panel, kAutoDeleteFactor, "cboDUPAutoDeleteFactor", {4, 5, 6});
    QLabel* frequencyLabel =
        makeLabel(panel, "lblDUPAutoDeleteFrequency", QStringLiteral("Check for old messages every:"));
    QLineEdit* frequency =
        addNumber(panel, kAutoDeleteFrequencyNumber, "txtDUPAutoDeleteFrequencyNumber", fieldE22.lngMaxLengthField);
    QComboBox* frequencyUnit =
        addFactors(panel, kAutoDeleteFrequencyFactor, "cboDUPAutoDeleteFrequencyFactor", {4, 5, 6});
    // Unit shown when a stored unit has no entry, keyed by the combo's profile position;
    // kRefreshFactor's combo is built on the Tables page, and positions missing here give 0.
    m_fallbacks = {{kAutoDeleteFactor, 6}, {kAutoDeleteFrequencyFactor, 5}, {kRefreshFactor, 2}};
    m_autoDelete = {age, ageUnit, frequencyLabel, frequency, frequencyUnit};
    QCheckBox* reminders = addCheck(panel, 6, "chkDUPDesktopReminders", QStringLiteral("Enable desktop reminders"));
    QCheckBox* help =
        addCheck(panel, 7, "chkDUPHelpBoxes", QStringLiteral("Display help boxes when mouse is over controls"));
    QLabel* blinkLabel = makeLabel(panel, "Label1", QStringLiteral("Icon blink rate:"));
    QLineEdit* blink = addNumber(panel, kIconBlinkRate, "txtDUPIconBlinkRate", 0);
    // These controls stay registered, so their stored values are still loaded and written back on
    // save although they are never shown.
    for (QWidget* hidden : {static_cast<QWidget*>(reminders), static_cast<QWidget*>(help),
                            static_cast<QWidget*>(blinkLabel), static_cast<QWidget*>(blink)})
        hidden->hide();

    const int indent = twips(300);
    auto* grid = new QGridLayout;
    grid->addWidget(autoDelete, 0, 0);
    grid->addWidget(age, 0, 1);
    grid->addWidget(ageUnit, 0, 2);
    grid->addWidget(frequencyLabel, 1, 0, Qt::AlignRight);
    grid->addWidget(frequency, 1, 1);
    grid->addWidget(frequencyUnit, 1, 2);
    // Column 3 takes the spare width, keeping the auto-delete boxes packed to the left.
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(genLog);
    layout->addLayout(rowOf({sizeLabel, size, kb}, indent));
    layout->addWidget(phone);
    layout->addWidget(password);
    layout->addLayout(grid);
    layout->addStretch();
    return panel;
}

QWidget* frmDefaultUserProfile::buildTables() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pctAdminControl1"));

    QLineEdit* number =
        addNumber(panel, kRefreshNumber, "txtDUPTableRefresh", fieldDataRefreshNumber.lngMaxLengthField);
    QComboBox* unit = addFactors(panel, kRefreshFactor, "cboDUPTableRefreshFactor", {1, 2, 3});
    // The callback only marks a change; the name order and column list have no dependent controls
    // to enable.
    const TablesTop top = makeTablesTop(panel, QStringLiteral("DUP"), number, unit, [this] { enableApply(); });
    optDUPLastFirst = top.optLastFirst;
    optDUPFirstLast = top.optFirstLast;
    m_columns = top.columns;

    auto* counts = new QGridLayout;
    // Each call appends one number box and its caption as the next grid row; all three captions
    // share one object name.
    const auto count = [&](int index, const char* name, const classTableFields& field, const QString& caption) {
        QLineEdit* box = addNumber(panel, index, name, field.lngMaxLengthField);
        const int row = counts->rowCount();
        counts->addWidget(box, row, 0);
        counts->addWidget(makeLabel(panel, "lblCount", caption), row, 1);
    };
    count(kMaxNames, "txtDUPMaxNames", fieldMaxNamesPerScreen,
          QStringLiteral("Maximum number of names per screen (Status Table)"));
    count(kMaxNamesVC, "txtDUPMaxNamesVC", fieldMaxNamesVCPerScreen,
          QStringLiteral("Maximum number of names per screen (Vacation Calendar)"));
    count(kMaxMessages, "txtDUPMaxMessages", fieldMaxMessagesPerScreen,
          QStringLiteral("Maximum number of messages per screen (My Messages)"));
    counts->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(top.layout);
    layout->addLayout(counts);
    layout->addWidget(addCheck(panel, 23, "chkDUPColorCode", QStringLiteral("Color-code names based on status")));
    layout->addWidget(
        addCheck(panel, 22, "chkDUPColorCodeMessage", QStringLiteral("Color-code messages based on type")));
    layout->addWidget(addCheck(panel, 40, "chkDUPColorCodeVC", QStringLiteral("Color-code vacation calendar")));
    layout->addStretch();
    return panel;
}

QWidget* frmDefaultUserProfile::buildStartup() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pctAdminControl2"));
    cboDUPStartupMode = new QComboBox(panel);
    cboDUPStartupMode->setObjectName(QStringLiteral("cboDUPStartupMode"));
    cboDUPStartupMode->addItems(startupModeNames());
    connect(cboDUPStartupMode, &QComboBox::currentIndexChanged, this, &frmDefaultUserProfile::enableApply);
    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(
        rowOf({makeLabel(panel, "lblDUPStartupMode", QStringLiteral("Start up mode:")), cboDUPStartupMode}));
    layout->addWidget(addCheck(panel, 8, "chkDUPAutoLog",
                               QStringLiteral("Log IN and OUT automatically when program opens and closes")));
    layout->addWidget(addCheck(panel, 10, "chkDUPSysTray", QStringLiteral("Run in system tray on startup")));
    layout->addWidget(
        addCheck(panel, 11, "chkDUPStartWithWindows", QStringLiteral("Start program on Windows startup")));
    layout->addWidget(addCheck(panel, 32, "chkDUPSplash", QStringLiteral("Show splash screen on program startup")));
    layout->addWidget(
        addCheck(panel, 13, "chkDUPRememberPassword", QStringLiteral("Remember password when logging in")));
    layout->addWidget(
        addCheck(panel, 37, "chkDUPLoadCPOnStartup", QStringLiteral("Load Control Panel on program startup")));
    layout->addWidget(
        addCheck(panel, 38, "chkDUPLoadBBOnStartup", QStringLiteral("Load Bulletin Board on program startup")));
    layout->addWidget(
        addCheck(panel, 41, "chkDUPStartupDBError", QStringLiteral("Display DB connection errors on program start")));
    // Hidden but registered, so position 9 still travels through load and save.
    addCheck(panel, 9, "chkDUPRememberWindows", QStringLiteral("Remember window settings on program exit"))->hide();
    layout->addStretch();
    return panel;
}

// Returns at once for anyone who is not a full administrator; otherwise the dialog lives on this
// stack frame and exec blocks until it closes.
void frmDefaultUserProfile::showEditor(QWidget* owner) {
    if (!isFullAdministrator())
        return;
    frmDefaultUserProfile editor(owner);
    editor.setWindowModality(Qt::ApplicationModal);
    editor.exec();
}

void frmDefaultUserProfile::reject() {
    unloadForm(QDialog::Rejected);
}

void frmDefaultUserProfile::enableApply() {
    mbProfileChanged = true;
    cmdApply->setEnabled(true);
}

// Position 4 enables the log-size row and position 15 the auto-delete row; both boxes must already
// be registered, as value() on a missing key gives a null pointer.
void frmDefaultUserProfile::applyEnabling() {
    const bool log = m_checks.value(4)->isChecked();
    for (QWidget* widget : m_logSize)
        widget->setEnabled(log);
    const bool autoDelete = m_checks.value(15)->isChecked();
    for (QWidget* widget : m_autoDelete)
        widget->setEnabled(autoDelete);
}

// Reloads the admin settings first, then reads each position's stored number, 0 when absent or not
// a number, so an empty profile shows "0" in every number box.
void frmDefaultUserProfile::loadDefaultProfile() {
    loadAdminSettings();
    const auto number = [](int index) { return getProfileValue(index, 3).toInt32().value_or(0); };
    for (auto it = m_checks.cbegin(); it != m_checks.cend(); ++it)
        trapped("loadDefaultProfile", [&] {
            const qint32 value = number(it.key());
            // A stored value other than 0 or 1 leaves the box in its current state.
            if (value == 0 || value == 1)
                it.value()->setChecked(value == 1);
        });
    for (auto it = m_numbers.cbegin(); it != m_numbers.cend(); ++it)
        it.value()->setText(QString::number(number(it.key())));
    for (auto it = m_factors.cbegin(); it != m_factors.cend(); ++it)
        setFactorComboText(it.value(), number(it.key()), m_fallbacks.value(it.key()));
    // For the name order, any nonzero value selects last-first, while 0, a missing value included,
    // selects first-last.
    cboDUPStartupMode->setCurrentText(startupModeText(number(kStartupMode)));
    (number(kLastFirst) != 0 ? optDUPLastFirst : optDUPFirstLast)->setChecked(true);
    m_columns->fill(getProfileValue(kTableView, 0).toString());
    // Called explicitly because setChecked emits toggled only on a change of state, so a box
    // loaded into its current state would not update the dependent rows.
    applyEnabling();
    // Cleared last, because the setters above fire the change signals that call enableApply.
    mbProfileChanged = false;
    cmdApply->setEnabled(false);
}

// Writes every registered position, hidden ones included: checks as "1" or "0", number boxes as
// typed, units as their factor number.
ProfileValues frmDefaultUserProfile::readControls() const {
    ProfileValues values;
    for (auto it = m_checks.cbegin(); it != m_checks.cend(); ++it)
        values[size_t(it.key())] = it.value()->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    for (auto it = m_numbers.cbegin(); it != m_numbers.cend(); ++it)
        values[size_t(it.key())] = it.value()->text();
    for (auto it = m_factors.cbegin(); it != m_factors.cend(); ++it)
        values[size_t(it.key())] = QString::number(getFactorNumber(it.value()->currentText()));
    // A start-up text not in the list takes the field's error value, or "1" when that value has no
    // text.
    values[kStartupMode] =
        startupModeValue(cboDUPStartupMode->currentText(), fieldStartupMode.varErrorValue.toText().value_or("1"));
    values[kLastFirst] = optDUPLastFirst->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    values[kTableView] = m_columns->build();
    return values;
}

QString frmDefaultUserProfile::buildDefaultProfileString() const {
    return ::buildDefaultProfileString(readControls());
}

// Returns 7 when Apply is disabled, meaning no edit since the last load. With bolAsk, No discards
// the edits by reloading and returns 7, and any answer other than Yes returns 2.
int frmDefaultUserProfile::saveDefaultProfile(bool bolAsk) {
    if (!cmdApply->isEnabled())
        return 7;
    if (bolAsk) {
        const BoxResult answer =
            msgBox(QStringLiteral("Do you want to save these changes?"), BoxButtons::YesNoCancel, BoxIcon::None);
        if (answer == BoxResult::No) {
            loadDefaultProfile();
            return 7;
        }
        if (answer != BoxResult::Yes)
            return 2;
    }
    return trapped("saveDefaultProfile", 2, [&] {
        // Number texts are normalized in the boxes first, so the check and the stored string see
        // the same text the user then sees.
        for (QLineEdit* box : m_numbers)
            box->setText(normalizedNumberText(box->text()));
        const QString refused = checkDefaultProfile(readControls());
        if (!refused.isEmpty()) {
            msgBox(refused, BoxButtons::OK, BoxIcon::Exclamation);
            return 2;
        }
        // Storing is skipped when nothing marked the profile changed; a store that does not report
        // Saved keeps the window open with 2.
        if (mbProfileChanged && storeDefaultProfile(buildDefaultProfileString()) != ProfileSaveOutcome::Saved) {
            msgBox(QStringLiteral("The settings could not be updated.  Please try again.  If the problem persists, "
                                  "please contact your Network Administrator."),
                   BoxButtons::OK, BoxIcon::Exclamation);
            return 2;
        }
        // Reloading after a save shows the values as stored and clears the change mark and Apply.
        loadAdminSettings();
        loadDefaultProfile();
        return 6;
    });
}

// Closes on 6 (saved) or 7 (nothing to save or No); 2 keeps the dialog open with its edits.
void frmDefaultUserProfile::cmdOK_Click() {
    const int result = saveDefaultProfile(true);
    if (result == 6 || result == 7)
        unloadForm(QDialog::Accepted);
}
