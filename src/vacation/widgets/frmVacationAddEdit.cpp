/*
 * Builds and runs the dialog that adds one vacation entry (Add pane) or changes or deletes a
 * stored one (Edit pane). One factory builds both panes. openVacationAdd and openVacationEdit
 * create the dialog, and formOpenAdd or formOpenEdit enables and shows one pane; runEditor then
 * centres the dialog, runs it modally and unloads it if it is still loaded. Edit-pane controls
 * raise change flags through markChanged, which also enables Apply. saveVacationChanges treats an
 * enabled Apply as "there are unsaved changes" and writes only the flagged fields. Each successful
 * add, save or delete ends in updateVacation, whose refresh pass can unload this dialog, so the
 * code checks a QPointer after each call.
 */
#include "vacation/widgets/frmVacationAddEdit.h"

#include "admin/rights.h"
#include "db/formtests.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/modBrevantixGets.h"
#include "dictionary/fields.h"
#include "mainwindow/vacationautoupdate.h"
#include "net/knownuser.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "posting/postboard.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/refreshrequest.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/datebox.h"
#include "toolkit/widgets/twips.h"
#include "util/trap.h"
#include "vacation/approvalgroup.h"
#include "vacation/scheduleentry.h"
#include "vacation/widgets/vacationeditor.h"
#include "vacation/widgets/vacationlook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The combo's first item, stored with data -1; cboNames_Click treats index 0 as "no user chosen".
const QString kEditorSelectUser = QStringLiteral("<select user>");
const QString kEditorDatesReversed =
    QStringLiteral("The vacation 'From' date must be the same, or earlier, than the vacation 'To' date.");
const QString kEditorOnlyAdministrators = QStringLiteral("Only a full administrator can edit vacation entries.");
const QString kEditorOnlyForYourself =
    QStringLiteral("Only a full administrator can add vacation entries for other users.");

// The only rebuild callback, shared by every dialog: setVacationScheduleChanged replaces it, and
// updateVacation calls it only when it is set and the manager form is visible.
std::function<void()>& scheduleChanged() {
    static std::function<void()> rebuild;
    return rebuild;
}

QLabel* editorCaption(QWidget* pane, const char* name, const QString& text) {
    QLabel* label = makeLabel(pane, name, text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The width is in twips. The length limit comes from fieldE9, and a caller may replace it
// afterwards, as the memo box does.
QLineEdit* editorBox(QWidget* pane, const char* name, int width) {
    auto* box = new QLineEdit(pane);
    box->setObjectName(QString::fromLatin1(name));
    box->setMinimumSize(twipsSize(width, 315));
    box->setMaxLength(fieldE9.lngMaxLengthField);
    return box;
}

DateBox* editorPicker(QWidget* pane, const char* name) {
    DateBox* picker = makeDateBox(pane, name);
    picker->setMinimumSize(twipsSize(2895, 315));
    return picker;
}

QCheckBox* memoBox(QWidget* pane, const char* name) {
    auto* box = new QCheckBox(QStringLiteral("Automatically set memo during vacation period"), pane);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Gives each pane's controls distinct object names: the same base name ends in "Add" on one pane
// and "Edit" on the other.
QByteArray suffixed(const char* name, const char* suffix) {
    return QByteArray(name) + suffix;
}

} // namespace

// The rows of a pane: the user (its field added by the caller), from, to, the memo box, memo, approved by.
frmVacationAddEdit::EntryPane frmVacationAddEdit::makeEntryPane(QWidget* parent, const char* suffix) {
    EntryPane p;
    p.pane = new QWidget(parent);
    p.pane->setObjectName(QString::fromLatin1(suffixed("pct", suffix)));
    const auto caption = [&](const char* name, const QString& text) {
        return editorCaption(p.pane, suffixed(name, suffix).constData(), text);
    };
    p.lblUser = caption("lblUser", QStringLiteral("User:"));
    p.lblFrom = caption("lblFrom", QStringLiteral("From:"));
    p.dtpFrom = editorPicker(p.pane, suffixed("dtpFrom", suffix).constData());
    p.lblTo = caption("lblTo", QStringLiteral("To:"));
    p.dtpTo = editorPicker(p.pane, suffixed("dtpTo", suffix).constData());
    p.chkAutoMemo = memoBox(p.pane, suffixed("chkAutoMemo", suffix).constData());
    p.lblAutoMemo = caption("lblAutoMemo", QStringLiteral("Memo:"));
    p.txtAutoMemo = editorBox(p.pane, suffixed("txtAutoMemo", suffix).constData(), 3255);
    // The memo takes its own field's length limit instead of the fieldE9 limit set by editorBox.
    p.txtAutoMemo->setMaxLength(fieldW3.lngMaxLengthField);
    p.lblApprovedBy = caption("lblApprovedBy", QStringLiteral("Approved By:"));
    p.txtApprovedBy = editorBox(p.pane, suffixed("txtApprovedBy", suffix).constData(), 2895);

    // Column 0 holds the captions and column 1 the inputs. Row 0, column 1 stays empty here; the
    // constructor puts cboNames or txtUserEdit there.
    p.grid = new QGridLayout(p.pane);
    p.grid->setContentsMargins(twips(240), twips(240), twips(240), twips(240));
    p.grid->setHorizontalSpacing(twips(105));
    p.grid->setVerticalSpacing(twips(105));
    p.grid->addWidget(p.lblUser, 0, 0);
    p.grid->addWidget(p.lblFrom, 1, 0);
    p.grid->addWidget(p.dtpFrom, 1, 1);
    p.grid->addWidget(p.lblTo, 2, 0);
    p.grid->addWidget(p.dtpTo, 2, 1);
    // The check box spans both columns, and row 3 is given extra height below.
    p.grid->addWidget(p.chkAutoMemo, 3, 0, 1, 2);
    p.grid->setRowMinimumHeight(3, twips(420));
    p.grid->addWidget(p.lblAutoMemo, 4, 0);
    p.grid->addWidget(p.txtAutoMemo, 4, 1);
    p.grid->addWidget(p.lblApprovedBy, 5, 0);
    p.grid->addWidget(p.txtApprovedBy, 5, 1);
    return p;
}

namespace {

// Each call appends a new row at rowCount(), so the Edit pane gets Delete on one row and
// OK/Cancel/Apply on the row below. The stretch pushes the buttons to the right, and auto-default
// is off so Enter does not press whichever button has focus.
void addEditorButtons(QGridLayout* grid, const QList<QPushButton*>& buttons) {
    auto* line = new QHBoxLayout;
    line->addStretch(1);
    for (QPushButton* button : buttons) {
        button->setMinimumSize(twipsSize(1095, 315));
        button->setAutoDefault(false);
        line->addWidget(button);
    }
    grid->addLayout(line, grid->rowCount(), 0, 1, 2);
}

// Runs a prepared dialog to its end; a refresh pass may unload it meanwhile.
void runEditor(frmVacationAddEdit* dialog) {
    // exec() runs a nested event loop. A button handler or a refresh pass can unload the dialog
    // during it, and unloading deletes the dialog, so the QPointer turns null. unloadForm is then
    // called only on a dialog that still exists and is still loaded.
    const QPointer<frmVacationAddEdit> guard = dialog;
    // adjustSize runs first so that the frame geometry reflects the fixed-size layout before it is
    // centred on the screen's available area.
    if (const QScreen* screen = dialog->screen()) {
        dialog->adjustSize();
        QRect frame = dialog->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        dialog->move(frame.topLeft());
    }
    dialog->exec();
    if (guard && guard->isLoaded())
        guard->unloadForm();
}

} // namespace

// formOpenAdd always returns true, so this path always runs the dialog.
void openVacationAdd(const QString& strUser, QWidget* parent) {
    auto* dialog = new frmVacationAddEdit(parent);
    if (dialog->formOpenAdd(strUser))
        runEditor(dialog);
    else
        dialog->unloadForm();
}

// formOpenEdit returns false when the user is not a full administrator or when the entry could not
// be read.
void openVacationEdit(qint32 lngVSID, QWidget* parent) {
    auto* dialog = new frmVacationAddEdit(parent);
    if (dialog->formOpenEdit(lngVSID))
        runEditor(dialog);
    else
        dialog->unloadForm();
}

void setVacationScheduleChanged(std::function<void()> rebuild) {
    scheduleChanged() = std::move(rebuild);
}

// Both panes are built hidden and disabled; formOpenAdd or formOpenEdit later shows exactly one of
// them.
frmVacationAddEdit::frmVacationAddEdit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FormWindow(this) {
    setObjectName(QStringLiteral("frmVacationAddEdit"));
    // Unloading deletes the dialog. This is why code after exec or updateVacation checks a
    // QPointer before touching the dialog.
    setDeleteOnUnload(true);
    setVacationIcon(this);

    m_add = makeEntryPane(this, "Add");
    cboNames = new QComboBox(m_add.pane);
    cboNames->setObjectName(QStringLiteral("cboNames"));
    cboNames->setMinimumSize(twipsSize(3135, 315));
    m_add.grid->addWidget(cboNames, 0, 1);
    cmdCancelAdd = makeButton(m_add.pane, "cmdCancelAdd", QStringLiteral("&Cancel"));
    cmdAdd = makeButton(m_add.pane, "cmdAdd", QStringLiteral("&Add"));
    addEditorButtons(m_add.grid, {cmdCancelAdd, cmdAdd});

    m_edit = makeEntryPane(this, "Edit");
    txtUserEdit = editorBox(m_edit.pane, "txtUserEdit", 2895);
    m_edit.grid->addWidget(txtUserEdit, 0, 1);
    cmdDelete = makeButton(m_edit.pane, "cmdDelete", QStringLiteral("&Delete"));
    cmdOK = makeButton(m_edit.pane, "cmdOK", QStringLiteral("&OK"));
    cmdCancelEdit = makeButton(m_edit.pane, "cmdCancelEdit", QStringLiteral("&Cancel"));
    cmdApply = makeButton(m_edit.pane, "cmdApply", QStringLiteral("&Apply"));
    addEditorButtons(m_edit.grid, {cmdDelete});
    addEditorButtons(m_edit.grid, {cmdOK, cmdCancelEdit, cmdApply});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (QWidget* pane : {m_add.pane, m_edit.pane}) {
        pane->setMinimumWidth(twips(4455));
        pane->hide();
        pane->setEnabled(false);
        layout->addWidget(pane);
    }

    // loadUserNames and cmdResetAdd_Click block this signal while they set the index;
    // cmdResetAdd_Click then calls cboNames_Click itself.
    connect(cboNames, &QComboBox::currentIndexChanged, this, &frmVacationAddEdit::cboNames_Click);
    connect(m_add.chkAutoMemo, &QCheckBox::toggled, this, &frmVacationAddEdit::chkAutoMemoAdd_Click);
    connect(m_edit.chkAutoMemo, &QCheckBox::toggled, this, &frmVacationAddEdit::chkAutoMemoEdit_Click);
    connect(cmdCancelAdd, &QPushButton::clicked, this, &frmVacationAddEdit::reject);
    connect(cmdAdd, &QPushButton::clicked, this, &frmVacationAddEdit::cmdAdd_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmVacationAddEdit::cmdDelete_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmVacationAddEdit::cmdOK_Click);
    connect(cmdCancelEdit, &QPushButton::clicked, this, &frmVacationAddEdit::reject);
    connect(cmdApply, &QPushButton::clicked, this, &frmVacationAddEdit::cmdApply_Click);
    // Only Edit-pane controls feed the change flags. The Add pane's values are read directly when
    // Add is clicked.
    connect(m_edit.dtpTo, &QDateEdit::dateChanged, this, [this] { markChanged(mbToChanged); });
    connect(m_edit.dtpFrom, &QDateEdit::dateChanged, this, [this] { markChanged(mbFromChanged); });
    connect(m_edit.txtAutoMemo, &QLineEdit::textChanged, this, [this] { markChanged(mbMemoChanged); });

    // Loading.
    resize(twipsSize(4560, 4725));
    m_add.dtpFrom->setDate(today());
    m_add.dtpTo->setDate(today());
    paintVacationColours(this, {m_add.pane, m_edit.pane, m_add.chkAutoMemo, m_edit.chkAutoMemo});
    // The list must exist before cboNames_Click runs. With index 0 selected, that call disables
    // the Add pane's inputs.
    loadUserNames();
    // This call also raises mbSetMemoChanged and enables Apply. cmdResetEdit_Click clears both
    // when the Edit pane is opened.
    chkAutoMemoEdit_Click();
    chkAutoMemoAdd_Click();
    cboNames_Click();
    loadForm();
}

// Stores the name to preselect; cmdResetAdd_Click looks it up in the combo.
bool frmVacationAddEdit::formOpenAdd(const QString& strUser) {
    setWindowTitle(QStringLiteral("Add Vacation"));
    m_add.pane->setEnabled(true);
    m_add.pane->show();
    m_strUser = strUser;
    cmdResetAdd_Click();
    return true;
}

// The administrator check comes before the pane is shown. If the entry is missing,
// cmdResetEdit_Click unloads the form, which the isLoaded test below detects.
bool frmVacationAddEdit::formOpenEdit(qint32 lngVSID) {
    setWindowTitle(QStringLiteral("Edit Vacation"));
    if (!isFullAdministrator()) {
        msgBox(kEditorOnlyAdministrators, BoxButtons::OK, BoxIcon::Exclamation);
        return false;
    }
    m_edit.pane->setEnabled(true);
    m_edit.pane->show();
    // Enter presses OK, which asks before saving.
    cmdOK->setDefault(true);
    m_lngVSID = lngVSID;
    cmdResetEdit_Click();
    if (!isLoaded())
        return false;
    // The user and approver are shown but cannot be changed. Apply stays off until an edit control
    // changes.
    txtUserEdit->setEnabled(false);
    m_edit.txtApprovedBy->setEnabled(false);
    cmdApply->setEnabled(false);
    return true;
}

// A full administrator gets every member of group "All". Anyone else gets only their own entry,
// and only when their user ID is positive; otherwise just the placeholder remains. Each item's
// data is the user ID.
void frmVacationAddEdit::loadUserNames() {
    // Prevents cboNames_Click from firing once per item while the list is rebuilt.
    const QSignalBlocker quiet(cboNames);
    cboNames->clear();
    cboNames->addItem(kEditorSelectUser, -1);
    if (isFullAdministrator()) {
        for (const ListedUser& user : groupMembers(QStringLiteral("All")))
            cboNames->addItem(user.strName, user.lngID);
    } else if (gobjMyPreferences.lngUserID > 0) {
        // Anybody else books only his own vacation.
        cboNames->addItem(getUserName(gobjMyPreferences.lngUserID), gobjMyPreferences.lngUserID);
    }
    cboNames->setCurrentIndex(0);
}

// Index 0 resets the Add inputs to today, clears the memo and disables the inputs; any other index
// enables them. The memo state is then re-evaluated because the check box's enabled state may have
// changed.
void frmVacationAddEdit::cboNames_Click() {
    const bool chosen = cboNames->currentIndex() > 0;
    if (!chosen) {
        m_add.dtpFrom->setDate(today());
        m_add.dtpTo->setDate(today());
        m_add.chkAutoMemo->setChecked(false);
        m_add.txtAutoMemo->clear();
    }
    // The casts give the initializer list a single element type.
    for (QWidget* control :
         {static_cast<QWidget*>(cmdAdd), static_cast<QWidget*>(m_add.dtpFrom), static_cast<QWidget*>(m_add.dtpTo),
          static_cast<QWidget*>(m_add.chkAutoMemo), static_cast<QWidget*>(m_add.txtAutoMemo),
          static_cast<QWidget*>(m_add.lblUser), static_cast<QWidget*>(m_add.lblFrom),
          static_cast<QWidget*>(m_add.lblTo), static_cast<QWidget*>(m_add.lblAutoMemo)})
        control->setEnabled(chosen);
    chkAutoMemoAdd_Click();
}

void frmVacationAddEdit::chkAutoMemoAdd_Click() {
    // The memo field needs the box both checked and enabled. Example: user chosen and box checked
    // gives on; back to the placeholder, cboNames_Click unchecks and disables the box, giving off.
    const bool on = m_add.chkAutoMemo->isChecked() && m_add.chkAutoMemo->isEnabled();
    m_add.txtAutoMemo->setEnabled(on);
    m_add.lblAutoMemo->setEnabled(on);
}

// This also runs during loading and from cmdResetEdit_Click; that method clears the flag
// afterwards.
void frmVacationAddEdit::chkAutoMemoEdit_Click() {
    markChanged(mbSetMemoChanged);
    m_edit.txtAutoMemo->setEnabled(m_edit.chkAutoMemo->isChecked());
    m_edit.lblAutoMemo->setEnabled(m_edit.chkAutoMemo->isChecked());
}

// Apply's enabled state is the dialog's record of unsaved edits, and saveVacationChanges reads it.
void frmVacationAddEdit::markChanged(bool& flag) {
    flag = true;
    cmdApply->setEnabled(true);
}

// The approver is the current user's default name, shown read-only. If m_strUser is not in the
// list (for example, a name other than their own when the user is not a full administrator), the
// combo stays on the placeholder and the rest of the reset is skipped.
void frmVacationAddEdit::cmdResetAdd_Click() {
    m_add.dtpFrom->setDate(today());
    m_add.dtpTo->setDate(today());
    m_add.txtApprovedBy->setText(gobjMyPreferences.strDefaultUser);
    m_add.txtApprovedBy->setEnabled(false);
    m_add.lblApprovedBy->setEnabled(false);
    const int index = cboNames->findText(m_strUser, Qt::MatchExactly);
    if (index < 0)
        return;
    {
        // Blocking the signal and then calling cboNames_Click directly makes it run exactly once,
        // even when the index does not change.
        const QSignalBlocker quiet(cboNames);
        cboNames->setCurrentIndex(index);
    }
    cboNames_Click();
    m_add.chkAutoMemo->setChecked(false);
    m_add.txtAutoMemo->clear();
    chkAutoMemoAdd_Click();
}

// Checks run in order: dates readable, From not after To, a known user chosen, and someone who is
// not a full administrator booking only for themselves. Any failure shows a message and returns
// with the dialog open.
void frmVacationAddEdit::cmdAdd_Click() {
    if (!areDateBoxesRead({m_add.dtpFrom, m_add.dtpTo}))
        return;
    if (m_add.dtpFrom->date() > m_add.dtpTo->date()) {
        msgBox(kEditorDatesReversed, BoxButtons::OK, BoxIcon::Exclamation);
        m_add.dtpTo->setFocus();
        return;
    }
    // An item without data gives -1, the same as the placeholder; both fail the lngUserID < 1
    // test.
    const qint32 lngUserID = cboNames->currentData().isValid() ? cboNames->currentData().toInt() : -1;
    // A user deleted since the list was loaded is refused; the users are read again for that.
    trapped("frmVacationAddEdit::cmdAdd_Click", [] { grsUsersByGroup.requery(); });
    if (cboNames->currentIndex() <= 0 || lngUserID < 1 || !isKnownUser(lngUserID)) {
        msgBox(QStringLiteral("Please select a valid recipient."), BoxButtons::OK, BoxIcon::Exclamation);
        cboNames->setFocus();
        return;
    }
    // loadUserNames already lists only the user's own name for those who are not full
    // administrators; this repeats the rule at the moment of writing.
    if (lngUserID != gobjMyPreferences.lngUserID && !isFullAdministrator()) {
        msgBox(kEditorOnlyForYourself, BoxButtons::OK, BoxIcon::Exclamation);
        return;
    }
    // Note the argument order: the To date comes before the From date.
    if (!addVacationSchedule(lngUserID, datetext::date(m_add.dtpTo->date()), datetext::date(m_add.dtpFrom->date()),
                             m_add.chkAutoMemo->isChecked() ? 1 : 0, m_add.txtAutoMemo->text(), 0)) {
        msgBox(QStringLiteral("The vacation entry could not be added to the vacation schedule.") + kVacationTryAgain,
               BoxButtons::OK, BoxIcon::Exclamation);
        return;
    }
    msgBox(QStringLiteral("The vacation entry has been added to the vacation schedule."), BoxButtons::OK,
           BoxIcon::Information);
    // updateVacation's refresh pass may unload and delete this dialog, so Accepted is set only on
    // a dialog that survived.
    const QPointer<frmVacationAddEdit> self = this;
    updateVacation();
    if (self && isLoaded())
        unloadForm(QDialog::Accepted);
}

// Reloads the Edit pane from the stored entry. If the entry is gone, the user is told and the form
// is unloaded.
void frmVacationAddEdit::cmdResetEdit_Click() {
    const std::optional<ScheduleEntry> entry = findScheduleEntry(m_lngVSID);
    if (!entry) {
        msgBox(QStringLiteral("Could not open selected vacation entry."), BoxButtons::OK, BoxIcon::Critical);
        unloadForm();
        return;
    }
    txtUserEdit->setText(getUserName(entry->lngUserID));
    m_edit.dtpTo->setDate(storedDay(entry->strDateTo));
    m_edit.dtpFrom->setDate(storedDay(entry->strDateFrom));
    m_edit.txtApprovedBy->setText(getUserNameFromDB(entry->lngApproverID));
    m_edit.chkAutoMemo->setChecked(entry->intSetMemo != 0);
    // Called explicitly because setChecked emits toggled only when the state actually changes.
    chkAutoMemoEdit_Click();
    m_edit.txtAutoMemo->setText(entry->strMemo);
    // Filling the controls raised their change events; the load itself is no change.
    mbToChanged = mbFromChanged = mbSetMemoChanged = mbMemoChanged = false;
    cmdApply->setEnabled(false);
    m_edit.lblApprovedBy->setEnabled(false);
    m_edit.lblUser->setEnabled(false);
}

// Checked again at each write, not only when the dialog opened.
bool frmVacationAddEdit::mayEdit() {
    if (isFullAdministrator())
        return true;
    msgBox(kEditorOnlyAdministrators, BoxButtons::OK, BoxIcon::Exclamation);
    return false;
}

// With nothing changed (Apply off) it returns NothingSaved at once. When asking: No reloads the
// stored values and returns NothingSaved, so OK still closes; Cancel or any other answer returns
// StayOpen. Only flagged fields go into ScheduleChanges, so changing just the To date sends dateTo
// alone and leaves the rest as stored.
frmVacationAddEdit::SaveResult frmVacationAddEdit::saveVacationChanges(bool bolAsk) {
    if (!cmdApply->isEnabled())
        return NothingSaved;
    if (bolAsk) {
        const BoxResult answer = msgBox(QStringLiteral("Do you want to save the changes made to this vacation entry?"),
                                        BoxButtons::YesNoCancel);
        if (answer == BoxResult::No) {
            cmdResetEdit_Click();
            return NothingSaved;
        }
        if (answer != BoxResult::Yes)
            return StayOpen;
    }
    if (!mayEdit() || !areDateBoxesRead({m_edit.dtpFrom, m_edit.dtpTo}))
        return StayOpen;
    if (m_edit.dtpFrom->date() > m_edit.dtpTo->date()) {
        msgBox(kEditorDatesReversed, BoxButtons::OK, BoxIcon::Exclamation);
        m_edit.dtpTo->setFocus();
        return StayOpen;
    }
    ScheduleChanges changes;
    if (mbToChanged)
        changes.dateTo = m_edit.dtpTo->date();
    if (mbFromChanged)
        changes.dateFrom = m_edit.dtpFrom->date();
    if (mbSetMemoChanged)
        changes.setMemo = m_edit.chkAutoMemo->isChecked() ? 1 : 0;
    if (mbMemoChanged)
        changes.memo = m_edit.txtAutoMemo->text();
    if (!updateScheduleEntry(m_lngVSID, changes)) {
        msgBox(QStringLiteral("The vacation schedule could not be updated.") + kVacationTryAgain, BoxButtons::OK,
               BoxIcon::Exclamation);
        return StayOpen;
    }
    cmdApply->setEnabled(false);
    const QPointer<frmVacationAddEdit> self = this;
    updateVacation();
    // After Apply, the controls are reloaded from the store, which also clears the flags. After OK
    // the dialog closes, so no reload is done.
    if (!bolAsk && self && isLoaded())
        cmdResetEdit_Click();
    return Saved;
}

// Saved and NothingSaved both close the dialog; StayOpen leaves it open so the input can be
// corrected.
void frmVacationAddEdit::cmdOK_Click() {
    if (saveVacationChanges(true) != StayOpen && isLoaded())
        unloadForm(QDialog::Accepted);
}

void frmVacationAddEdit::cmdApply_Click() {
    saveVacationChanges(false);
}

// Requires a full administrator and a Yes answer. After a successful delete, the dialog closes if
// the refresh did not already unload it.
void frmVacationAddEdit::cmdDelete_Click() {
    if (!mayEdit())
        return;
    if (msgBox(QStringLiteral("Are you sure you want to delete this vacation entry?"), BoxButtons::YesNo,
               BoxIcon::Question) != BoxResult::Yes)
        return;
    if (!deleteVacationSchedule(m_lngVSID)) {
        msgBox(QStringLiteral("The vacation entry could not be deleted.") + kVacationTryAgain, BoxButtons::OK,
               BoxIcon::Exclamation);
        return;
    }
    const QPointer<frmVacationAddEdit> self = this;
    updateVacation();
    if (self && isLoaded())
        unloadForm(QDialog::Accepted);
}

// This is static and captures nothing, so it works without a live dialog. The manager's own
// rebuild replaces a plain requery when it is visible. The refresh pass that follows reaches every
// form, including this one.
void frmVacationAddEdit::updateVacation() {
    trapped("frmVacationAddEdit::updateVacation", [] {
        if (scheduleChanged() && isFormVisible(QStringLiteral("frmVacationManager")))
            scheduleChanged()();
        else
            grsVacationSchedules.requery();
        if (gobjDBAdmin.mbAutoUpdateVacation)
            checkAutoUpdateVacation();
    });
    refreshPass().formRefreshAll(false);
}

// Runs during any refresh pass, including the one in updateVacation; it closes the dialog once the
// vacation system is switched off.
void frmVacationAddEdit::formRefresh() {
    if (!gobjDBAdmin.mbEnableVacationSystem)
        formClose();
}
