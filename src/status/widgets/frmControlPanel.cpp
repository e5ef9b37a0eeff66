/*
 * Builds the control panel, where a chosen user's status, back-in time, back-at time, back-on day
 * and memo are set. buildControls lays out the widgets and wires each button to statusCommand with
 * a log code and an action; the load step then selects the default user from the preferences.
 * Every path that changes the selection ends in cboCurrentUser_Click, which enables or disables
 * the status controls, sets the icon and title, stores the name in gstrControlPanelUser and
 * reloads the memo. formRefresh refills the user list, locks it to the default user for someone
 * who is not an administrator, and records the frame's position in twips. An event filter tracks
 * the memo box's focus so that reloads do not overwrite what is being typed.
 */
#include "status/widgets/frmControlPanel.h"

#include "bulletin/widgets/mdichild.h"
#include "db/modBrevantixGets.h"
#include "dictionary/fields.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/mainmenus.h"
#include "status/controlpanel.h"
#include "status/statusactions.h"
#include "status/statusboardhost.h"
#include "status/widgets/restoreevent.h"
#include "status/widgets/statusicon.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/twips.h"
#include "util/trap.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

// A QPointer becomes null when the panel is deleted, so holders can test it before use.
QPointer<frmControlPanel> gfrmControlPanel;

namespace {

// Always index 0 of the user list; selectUser falls back to it for any name the list lacks.
const QString kSelectUser = QStringLiteral("<select user>");
// Listed only while gobjDBAdmin.bolNoUserEnabled is set.
const QString kNoUser = QStringLiteral("<NO USER>");
// Index 0 of the hour, minute and AM/PM lists; cmdResetTime_Click returns all three to it.
const QString kUnset = QStringLiteral("--");

// The width is given in twips and converted to pixels by twips().
QComboBox* makeList(QWidget* parent, const char* name, const QStringList& items, int widthTwips) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->addItems(items);
    list->setMinimumWidth(twips(widthTwips));
    return list;
}

QWidget* makePage(const char* name) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    return page;
}

} // namespace

// buildControls must run before the load step, because that step uses the widgets it creates.
frmControlPanel::frmControlPanel(QWidget* parent) : QWidget(parent), FormWindow(this) {
    setObjectName(QStringLiteral("frmControlPanel"));
    setDeleteOnUnload(true);
    buildControls();
    loadForm();
    // gstrControlPanelUser is set before formRefresh because fillUserList reselects that name
    // after rebuilding the list. bolMemoHasFocus is cleared so that setMemo fills the box, and the
    // time lists start at "--".
    trapped("frmControlPanel.Form_Load", [this] {
        gstrControlPanelUser = gobjMyPreferences.strDefaultUser;
        bolMemoHasFocus = false;
        calCalendar->setSelectedDate(today());
        formRefresh();
        selectUser(gstrControlPanelUser);
        cmdResetTime_Click();
    });
}

void frmControlPanel::buildControls() {
    setWindowTitle(QStringLiteral("Control Panel"));
    auto* user = new QHBoxLayout;
    user->addWidget(makeLabel(this, "lblCurrentUser", QStringLiteral("Current User:")));
    cboCurrentUser = makeList(this, "cboCurrentUser", {}, 2115);
    user->addWidget(cboCurrentUser, 1);

    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(0);
    // Each main button is followed by a "__" twin that sets the same status and also minimises the
    // main window. Both go into m_statusButtons so they are enabled and disabled together.
    const auto addPair = [&](QPushButton* main, QPushButton* twin) {
        main->setMinimumWidth(twips(511));
        twin->setMaximumWidth(twips(375));
        statusRow->addWidget(main);
        statusRow->addWidget(twin);
        statusRow->addSpacing(twips(120));
        m_statusButtons << main << twin;
    };
    QPushButton* cmdIn = makeButton(this, "cmdIn", QStringLiteral("&In"));
    QPushButton* cmdInMin = makeButton(this, "cmdInMin", QStringLiteral("__"));
    QPushButton* cmdOut = makeButton(this, "cmdOut", QStringLiteral("&Out"));
    QPushButton* cmdOutMin = makeButton(this, "cmdOutMin", QStringLiteral("__"));
    QPushButton* cmdDND = makeButton(this, "cmdDND", QStringLiteral("&DND"));
    QPushButton* cmdDNDMin = makeButton(this, "cmdDNDMin", QStringLiteral("__"));
    addPair(cmdIn, cmdInMin);
    addPair(cmdOut, cmdOutMin);
    addPair(cmdDND, cmdDNDMin);

    frmBack = new QGroupBox(QStringLiteral("Will be back ..."), this);
    frmBack->setObjectName(QStringLiteral("frmBack"));
    tbsBack = new QTabWidget(frmBack);
    tbsBack->setObjectName(QStringLiteral("tbsBack"));
    (new QVBoxLayout(frmBack))->addWidget(tbsBack);

    QWidget* inPage = makePage("pctBack0");
    auto* inLayout = new QGridLayout(inPage);
    // Each main button logs its code and its twin logs code + 1. For example, "in &30 minutes"
    // logs 10 and its twin logs 11.
    const struct {
        const char* name;
        const char* twin;
        const char* caption;
        int minutes;
        qint32 code;
    } backIn[] = {{"cmdIn15", "cmdIn15Min", "in &15 minutes", 15, 8},
                  {"cmdIn30", "cmdIn30Min", "in &30 minutes", 30, 10},
                  {"cmdIn60", "cmdIn60Min", "in 1 &hour", 60, 12}};
    int row = 0;
    for (const auto& b : backIn) {
        QPushButton* main = makeButton(inPage, b.name, QString::fromLatin1(b.caption));
        QPushButton* twin = makeButton(inPage, b.twin, QStringLiteral("__"));
        main->setMinimumWidth(twips(1695));
        twin->setMaximumWidth(twips(375));
        inLayout->addWidget(main, row, 0);
        inLayout->addWidget(twin, row++, 1);
        m_statusButtons << main << twin;
        // minutes and code are captured by value, because b refers to a local array that no longer
        // exists once buildControls returns.
        const int minutes = b.minutes;
        for (const bool minimise : {false, true})
            connect(minimise ? twin : main, &QPushButton::clicked, this, [this, minutes, code = b.code, minimise] {
                // The back time is computed from now() when the action runs, not when the button
                // is built.
                statusCommand(
                    code + (minimise ? 1 : 0),
                    [minutes](const QString& name) { return actionBackAt(name, backInTime(now(), minutes)); },
                    minimise);
            });
    }
    // Row 3 after the loop takes the spare height, which keeps the buttons at the top of the page.
    inLayout->setRowStretch(row, 1);
    tbsBack->addTab(inPage, QStringLiteral("In..."));

    QWidget* atPage = makePage("pctBack1");
    auto* atLayout = new QGridLayout(atPage);
    // Hours are "--" and 1 to 12. Minutes are "--" and then 00 to 55 in steps of five, zero-padded
    // to two digits (5 becomes "05"), which makes 13 entries.
    QStringList hours{kUnset};
    for (int h = 1; h <= 12; ++h)
        hours << QString::number(h);
    QStringList minutes{kUnset};
    for (int m = 0; m < 60; m += 5)
        minutes << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    cboHour = makeList(atPage, "cboHour", hours, 615);
    cboMinute = makeList(atPage, "cboMinute", minutes, 615);
    cboAMPM = makeList(atPage, "cboAMPM", {kUnset, QStringLiteral("AM"), QStringLiteral("PM")}, 615);
    QLabel* lblSemi = makeLabel(atPage, "lblSemi", QStringLiteral("  :"));
    QFont bold = lblSemi->font();
    bold.setBold(true);
    lblSemi->setFont(bold);
    atLayout->addWidget(cboHour, 0, 0);
    atLayout->addWidget(lblSemi, 0, 1);
    atLayout->addWidget(cboMinute, 0, 2);
    atLayout->addWidget(cboAMPM, 0, 3);
    QPushButton* cmdResetTime = makeButton(atPage, "cmdResetTime", QStringLiteral("Reset Time"));
    QPushButton* cmdUpdate1 = makeButton(atPage, "cmdUpdate1", QStringLiteral("Update Time"));
    atLayout->addWidget(cmdResetTime, 1, 0, 1, 2);
    atLayout->addWidget(cmdUpdate1, 1, 2, 1, 3);
    atLayout->setRowStretch(2, 1);
    atLayout->setColumnStretch(4, 1);
    // Both time buttons are disabled when no real user is selected. The memo buttons are left out
    // here because disabling frmMemo already disables its children.
    m_statusButtons << cmdResetTime << cmdUpdate1;
    tbsBack->addTab(atPage, QStringLiteral("At..."));

    QWidget* onPage = makePage("pctBack2");
    auto* onLayout = new QVBoxLayout(onPage);
    calCalendar = new QCalendarWidget(onPage);
    calCalendar->setObjectName(QStringLiteral("calCalendar"));
    calCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    QPushButton* cmdSetDay = makeButton(onPage, "cmdSetDay", QStringLiteral("Set Day"));
    onLayout->addWidget(calCalendar);
    onLayout->addWidget(cmdSetDay, 0, Qt::AlignHCenter);
    m_statusButtons << cmdSetDay;
    tbsBack->addTab(onPage, QStringLiteral("On..."));

    frmMemo = new QGroupBox(QStringLiteral("Memo"), this);
    frmMemo->setObjectName(QStringLiteral("frmMemo"));
    auto* memoLayout = new QGridLayout(frmMemo);
    txtMemo = new QLineEdit(frmMemo);
    txtMemo->setObjectName(QStringLiteral("txtMemo"));
    // The memo box cannot hold more than the stored field's maximum length.
    txtMemo->setMaxLength(int(fieldE11.lngMaxLengthField));
    // Lets eventFilter see the memo box's focus changes.
    txtMemo->installEventFilter(this);
    QPushButton* cmdClearMemo = makeButton(frmMemo, "cmdClearMemo", QStringLiteral("&Clear Memo"));
    QPushButton* cmdUpdateMemo = makeButton(frmMemo, "cmdUpdateMemo", QStringLiteral("Update Memo"));
    memoLayout->addWidget(txtMemo, 0, 0, 1, 2);
    memoLayout->addWidget(cmdClearMemo, 1, 0);
    memoLayout->addWidget(cmdUpdateMemo, 1, 1);

    auto* layout = new QVBoxLayout(this);
    // The window takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(user);
    layout->addLayout(statusRow);
    layout->addWidget(frmBack);
    layout->addWidget(frmMemo);

    // activated fires only on a pick by the user, not on setCurrentIndex. That is why the code
    // that selects programmatically calls cboCurrentUser_Click itself.
    connect(cboCurrentUser, &QComboBox::activated, this, [this] { cboCurrentUser_Click(); });
    // Codes 1 to 6 are In, Out and DND in main/twin pairs; 21 is Clear Memo. These buttons log the
    // default text " ".
    const auto status = [this](QPushButton* button, qint32 code, bool (*action)(const QString&), bool minimise) {
        connect(button, &QPushButton::clicked, this,
                [this, code, action, minimise] { statusCommand(code, action, minimise); });
    };
    status(cmdIn, 1, &actionIn, false);
    status(cmdInMin, 2, &actionIn, true);
    status(cmdOut, 3, &actionOut, false);
    status(cmdOutMin, 4, &actionOut, true);
    status(cmdDND, 5, &actionDND, false);
    status(cmdDNDMin, 6, &actionDND, true);
    status(cmdClearMemo, 21, &actionClearMemo, false);
    // The memo is read at click time and used both as the action's argument and as the log text.
    connect(cmdUpdateMemo, &QPushButton::clicked, this, [this] {
        const QString memo = txtMemo->text();
        statusCommand(
            20, [memo](const QString& name) { return actionUpdateMemo(name, memo); }, false, memo);
    });
    connect(cmdUpdate1, &QPushButton::clicked, this, [this] { cmdUpdate1_Click(); });
    connect(cmdSetDay, &QPushButton::clicked, this, [this] { cmdSetDay_Click(); });
    connect(cmdResetTime, &QPushButton::clicked, this, [this] { cmdResetTime_Click(); });
    // The connection uses cmdSetDay as its context, so it ends when that button is destroyed.
    connect(calCalendar, &QCalendarWidget::clicked, cmdSetDay, [cmdSetDay] { cmdSetDay->setFocus(); });
}

// The filter only records focus; it returns the base result, so no event is consumed.
bool frmControlPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtMemo && event->type() == QEvent::FocusIn)
        bolMemoHasFocus = true;
    else if (watched == txtMemo && event->type() == QEvent::FocusOut)
        bolMemoHasFocus = false;
    return QWidget::eventFilter(watched, event);
}

// formRefresh does nothing while the window is minimised, so a restore catches up on the passes it
// missed.
void frmControlPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isRestoredFromMinimised(event, this))
        formRefresh();
}

// Unchecks the main menu's entry for this window.
void frmControlPanel::formUnload() {
    checkMenuItem(QStringLiteral("mnuCPForm"), false);
}

// The placeholder is added first and "<NO USER>" second. If the remembered name has gone,
// selectUser lands on "<select user>", and cboCurrentUser_Click then stores that text as
// gstrControlPanelUser.
void frmControlPanel::fillUserList() {
    trapped("frmControlPanel.fillUserList", [this] {
        {
            const QSignalBlocker blocker(cboCurrentUser);
            cboCurrentUser->clear();
            cboCurrentUser->addItem(kSelectUser);
            if (gobjDBAdmin.bolNoUserEnabled)
                cboCurrentUser->addItem(kNoUser);
            cboCurrentUser->addItems(controlPanelUserNames());
        }
        selectUser(gstrControlPanelUser);
    });
}

// Matching is exact. findText returns -1 for an unknown name, and that is mapped to index 0,
// "<select user>". Signals are blocked only while the index is set; the selection is then applied
// explicitly.
void frmControlPanel::selectUser(const QString& strName) {
    {
        const QSignalBlocker blocker(cboCurrentUser);
        const int index = cboCurrentUser->findText(strName, Qt::MatchExactly);
        cboCurrentUser->setCurrentIndex(index < 0 ? 0 : index);
    }
    cboCurrentUser_Click();
}

// For a non-administrator, the default user is reselected after the rebuild and the list is
// disabled, so the selection cannot be changed.
void frmControlPanel::formRefresh() {
    if (isMinimized())
        return;
    trapped("frmControlPanel.formRefresh", [this] {
        fillUserList();
        if (isPanelAdministrator()) {
            cboCurrentUser->setEnabled(true);
        } else {
            selectUser(gobjMyPreferences.strDefaultUser);
            cboCurrentUser->setEnabled(false);
        }
    });
    // The position is taken from the frame rather than from this widget. It is skipped while the
    // frame is minimised, so the last normal place is kept for the lngFormTop and lngFormLeft
    // properties.
    const QWidget* frame = frameOf(this);
    if (frame->isMinimized())
        return;
    lngFormTop = pixelsInTwips(frame->y());
    lngFormLeft = pixelsInTwips(frame->x());
}

// Disabling frmBack and frmMemo also disables the widgets inside them. The memo is cleared on
// disable so that no user's text stays in a locked box.
void frmControlPanel::setStatusControlsEnabled(bool enabled) {
    for (QPushButton* button : std::as_const(m_statusButtons))
        button->setEnabled(enabled);
    for (QWidget* control :
         std::initializer_list<QWidget*>{txtMemo, frmMemo, frmBack, tbsBack, calCalendar, cboHour, cboMinute, cboAMPM})
        control->setEnabled(enabled);
    if (!enabled)
        txtMemo->clear();
}

// A name counts as a user only when getUserID returns 1 or more. Otherwise the controls are locked
// and the icon is built from an empty status.
void frmControlPanel::cboCurrentUser_Click() {
    trapped("frmControlPanel.cboCurrentUser_Click", [this] {
        const QString name = cboCurrentUser->currentText();
        const bool isUser = getUserID(name) >= 1;
        setStatusControlsEnabled(isUser);
        setWindowIcon(statusIcon(isUser ? getUserStatus(name) : QString()));
        gstrControlPanelUser = name;
        setWindowTitle(QStringLiteral("Control Panel -- ") + name);
        setMemo();
    });
}

// A refresh pass that arrives while someone is typing in the memo leaves the box untouched.
void frmControlPanel::setMemo() {
    if (bolMemoHasFocus)
        return;
    txtMemo->setText(getUserMemo(cboCurrentUser->currentText()));
}

void frmControlPanel::statusCommand(qint32 logCode, const std::function<bool(const QString&)>& action, bool minimise,
                                    const QString& logText) {
    // The lambda runs synchronously, so capturing by reference is enough.
    trapped("frmControlPanel.statusCommand", [&] {
        const QString name = cboCurrentUser->currentText();
        // The list is fixed for those who are no administrator; the command checks again all the same.
        if (getUserID(name) < 1 || !mayActFor(name))
            return;
        // Order matters: the action runs first, then the log entry is written, then the window is
        // minimised for a twin, and the refresh pass comes last so that it shows the new status.
        action(name);
        statusBoardHost().writeLogFile(logCode, name, logText);
        if (minimise)
            statusBoardHost().minimiseMainWindow();
        statusBoardHost().refreshPass();
    });
}

// backAtTime validates the three lists. On an error it shows the message and focuses the list that
// choice.unsetList indexes (0 hour, 1 minute, 2 AM/PM). Otherwise the time is applied with log
// code 14 and logged as the text.
void frmControlPanel::cmdUpdate1_Click() {
    const BackAtChoice choice = backAtTime(cboHour->currentText(), cboMinute->currentText(), cboAMPM->currentText());
    if (!choice.strError.isEmpty()) {
        msgBox(choice.strError, BoxButtons::OK, BoxIcon::None);
        QComboBox* const lists[] = {cboHour, cboMinute, cboAMPM};
        lists[choice.unsetList]->setFocus();
        return;
    }
    const QString time = choice.strTime;
    statusCommand(
        14, [time](const QString& name) { return actionBackAt(name, time); }, false, time);
}

// The calendar's selected date is formatted by datetext::date, applied as the back value with log
// code 15, and logged as the text.
void frmControlPanel::cmdSetDay_Click() {
    const QString day = datetext::date(calCalendar->selectedDate());
    statusCommand(
        15, [day](const QString& name) { return actionBackAt(name, day); }, false, day);
}

// Only resets the three lists to "--"; it sets no status and writes no log entry.
void frmControlPanel::cmdResetTime_Click() {
    cboMinute->setCurrentIndex(0);
    cboHour->setCurrentIndex(0);
    cboAMPM->setCurrentIndex(0);
}
