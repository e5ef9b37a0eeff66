#include "vacation/widgets/frmVacationAddEdit.h"

#include "admin/rights.h"
#include "bulletin/refreshpass.h"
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
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/twips.h"
#include "util/trap.h"
#include "vacation/approvalgroup.h"
#include "vacation/scheduleentry.h"
#include "vacation/widgets/vacationeditor.h"
#include "vacation/widgets/vacationlook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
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

const QString kEditorSelectUser = QStringLiteral("<select user>");
const QString kEditorDatesReversed =
    QStringLiteral("The vacation 'From' date must be the same, or earlier, than the vacation 'To' date.");
const QString kEditorOnlyAdministrators = QStringLiteral("Only a full administrator can edit vacation entries.");
const QString kEditorOnlyForYourself =
    QStringLiteral("Only a full administrator can add vacation entries for other users.");

std::function<void()>& scheduleChanged() {
    static std::function<void()> rebuild;
    return rebuild;
}

QLabel* editorCaption(QWidget* pane, const char* name, const QString& text) {
    QLabel* label = makeLabel(pane, name, text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit* editorBox(QWidget* pane, const char* name, int width) {
    auto* box = new QLineEdit(pane);
    box->setObjectName(QString::fromLatin1(name));
    box->setMinimumSize(twipsSize(width, 315));
    box->setMaxLength(fieldE9.lngMaxLengthField);
    return box;
}

QDateEdit* editorPicker(QWidget* pane, const char* name) {
    QDateEdit* picker = makeDatePicker(pane, name, false);
    picker->setMinimumSize(twipsSize(2895, 315));
    return picker;
}

QCheckBox* memoBox(QWidget* pane, const char* name) {
    auto* box = new QCheckBox(QStringLiteral("Automatically set memo during vacation period"), pane);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The six rows of a pane: user, from, to, the memo box, memo, approved by.
QGridLayout* paneRows(QWidget* pane, const QList<std::pair<QLabel*, QWidget*>>& rows) {
    auto* grid = new QGridLayout(pane);
    grid->setContentsMargins(twips(240), twips(240), twips(240), twips(240));
    grid->setHorizontalSpacing(twips(105));
    grid->setVerticalSpacing(twips(105));
    int row = 0;
    for (const auto& [label, field] : rows) {
        if (label)
            grid->addWidget(label, row, 0);
        grid->addWidget(field, row, label ? 1 : 0, 1, label ? 1 : 2);
        ++row;
    }
    grid->setRowMinimumHeight(3, twips(420));
    return grid;
}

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
    const QPointer<frmVacationAddEdit> guard = dialog;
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

void openVacationAdd(const QString& strUser, QWidget* parent) {
    auto* dialog = new frmVacationAddEdit(parent);
    if (dialog->formOpenAdd(strUser))
        runEditor(dialog);
    else
        dialog->unloadForm();
}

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

frmVacationAddEdit::frmVacationAddEdit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FormWindow(this) {
    setObjectName(QStringLiteral("frmVacationAddEdit"));
    setDeleteOnUnload(true);
    setVacationIcon(this);

    pctAdd = new QWidget(this);
    pctAdd->setObjectName(QStringLiteral("pctAdd"));
    lblUserAdd = editorCaption(pctAdd, "lblUserAdd", QStringLiteral("User:"));
    cboNames = new QComboBox(pctAdd);
    cboNames->setObjectName(QStringLiteral("cboNames"));
    cboNames->setMinimumSize(twipsSize(3135, 315));
    lblFromAdd = editorCaption(pctAdd, "lblFromAdd", QStringLiteral("From:"));
    dtpFromAdd = editorPicker(pctAdd, "dtpFromAdd");
    lblToAdd = editorCaption(pctAdd, "lblToAdd", QStringLiteral("To:"));
    dtpToAdd = editorPicker(pctAdd, "dtpToAdd");
    chkAutoMemoAdd = memoBox(pctAdd, "chkAutoMemoAdd");
    lblAutoMemoAdd = editorCaption(pctAdd, "lblAutoMemoAdd", QStringLiteral("Memo:"));
    txtAutoMemoAdd = editorBox(pctAdd, "txtAutoMemoAdd", 3255);
    txtAutoMemoAdd->setMaxLength(fieldW3.lngMaxLengthField);
    lblApprovedByAdd = editorCaption(pctAdd, "lblApprovedByAdd", QStringLiteral("Approved By:"));
    txtApprovedByAdd = editorBox(pctAdd, "txtApprovedByAdd", 2895);
    cmdCancelAdd = makeButton(pctAdd, "cmdCancelAdd", QStringLiteral("&Cancel"));
    cmdAdd = makeButton(pctAdd, "cmdAdd", QStringLiteral("&Add"));
    QGridLayout* add = paneRows(pctAdd, {{lblUserAdd, cboNames},
                                         {lblFromAdd, dtpFromAdd},
                                         {lblToAdd, dtpToAdd},
                                         {nullptr, chkAutoMemoAdd},
                                         {lblAutoMemoAdd, txtAutoMemoAdd},
                                         {lblApprovedByAdd, txtApprovedByAdd}});
    addEditorButtons(add, {cmdCancelAdd, cmdAdd});

    pctEdit = new QWidget(this);
    pctEdit->setObjectName(QStringLiteral("pctEdit"));
    lblUserEdit = editorCaption(pctEdit, "lblUserEdit", QStringLiteral("User:"));
    txtUserEdit = editorBox(pctEdit, "txtUserEdit", 2895);
    lblFromEdit = editorCaption(pctEdit, "lblFromEdit", QStringLiteral("From:"));
    dtpFromEdit = editorPicker(pctEdit, "dtpFromEdit");
    lblToEdit = editorCaption(pctEdit, "lblToEdit", QStringLiteral("To:"));
    dtpToEdit = editorPicker(pctEdit, "dtpToEdit");
    chkAutoMemoEdit = memoBox(pctEdit, "chkAutoMemoEdit");
    lblAutoMemoEdit = editorCaption(pctEdit, "lblAutoMemoEdit", QStringLiteral("Memo:"));
    txtAutoMemoEdit = editorBox(pctEdit, "txtAutoMemoEdit", 3255);
    txtAutoMemoEdit->setMaxLength(fieldW3.lngMaxLengthField);
    lblApprovedByEdit = editorCaption(pctEdit, "lblApprovedByEdit", QStringLiteral("Approved By:"));
    txtApprovedByEdit = editorBox(pctEdit, "txtApprovedByEdit", 2895);
    cmdDelete = makeButton(pctEdit, "cmdDelete", QStringLiteral("&Delete"));
    cmdOK = makeButton(pctEdit, "cmdOK", QStringLiteral("&OK"));
    cmdCancelEdit = makeButton(pctEdit, "cmdCancelEdit", QStringLiteral("&Cancel"));
    cmdApply = makeButton(pctEdit, "cmdApply", QStringLiteral("&Apply"));
    QGridLayout* edit = paneRows(pctEdit, {{lblUserEdit, txtUserEdit},
                                           {lblFromEdit, dtpFromEdit},
                                           {lblToEdit, dtpToEdit},
                                           {nullptr, chkAutoMemoEdit},
                                           {lblAutoMemoEdit, txtAutoMemoEdit},
                                           {lblApprovedByEdit, txtApprovedByEdit}});
    addEditorButtons(edit, {cmdDelete});
    addEditorButtons(edit, {cmdOK, cmdCancelEdit, cmdApply});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (QWidget* pane : {pctAdd, pctEdit}) {
        pane->setMinimumWidth(twips(4455));
        pane->hide();
        pane->setEnabled(false);
        layout->addWidget(pane);
    }

    connect(cboNames, &QComboBox::currentIndexChanged, this, &frmVacationAddEdit::cboNames_Click);
    connect(chkAutoMemoAdd, &QCheckBox::toggled, this, &frmVacationAddEdit::chkAutoMemoAdd_Click);
    connect(chkAutoMemoEdit, &QCheckBox::toggled, this, &frmVacationAddEdit::chkAutoMemoEdit_Click);
    connect(cmdCancelAdd, &QPushButton::clicked, this, &frmVacationAddEdit::reject);
    connect(cmdAdd, &QPushButton::clicked, this, &frmVacationAddEdit::cmdAdd_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmVacationAddEdit::cmdDelete_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmVacationAddEdit::cmdOK_Click);
    connect(cmdCancelEdit, &QPushButton::clicked, this, &frmVacationAddEdit::reject);
    connect(cmdApply, &QPushButton::clicked, this, &frmVacationAddEdit::cmdApply_Click);
    connect(dtpToEdit, &QDateEdit::dateChanged, this, [this] { markChanged(mbToChanged); });
    connect(dtpFromEdit, &QDateEdit::dateChanged, this, [this] { markChanged(mbFromChanged); });
    connect(txtAutoMemoEdit, &QLineEdit::textChanged, this, [this] { markChanged(mbMemoChanged); });

    // Loading.
    resize(twipsSize(4560, 4725));
    dtpFromAdd->setDate(today());
    dtpToAdd->setDate(today());
    paintVacationColours(this, {pctAdd, pctEdit, chkAutoMemoAdd, chkAutoMemoEdit});
    loadUserNames();
    chkAutoMemoEdit_Click();
    chkAutoMemoAdd_Click();
    cboNames_Click();
    loadForm();
}

bool frmVacationAddEdit::formOpenAdd(const QString& strUser) {
    setWindowTitle(QStringLiteral("Add Vacation"));
    pctAdd->setEnabled(true);
    pctAdd->show();
    m_strUser = strUser;
    cmdResetAdd_Click();
    return true;
}

bool frmVacationAddEdit::formOpenEdit(qint32 lngVSID) {
    setWindowTitle(QStringLiteral("Edit Vacation"));
    if (!isFullAdministrator()) {
        msgBox(kEditorOnlyAdministrators, BoxButtons::OK, BoxIcon::Exclamation);
        return false;
    }
    pctEdit->setEnabled(true);
    pctEdit->show();
    cmdOK->setDefault(true);
    m_lngVSID = lngVSID;
    cmdResetEdit_Click();
    if (!isLoaded())
        return false;
    txtUserEdit->setEnabled(false);
    txtApprovedByEdit->setEnabled(false);
    cmdApply->setEnabled(false);
    return true;
}

void frmVacationAddEdit::loadUserNames() {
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

void frmVacationAddEdit::cboNames_Click() {
    const bool chosen = cboNames->currentIndex() > 0;
    if (!chosen) {
        dtpFromAdd->setDate(today());
        dtpToAdd->setDate(today());
        chkAutoMemoAdd->setChecked(false);
        txtAutoMemoAdd->clear();
    }
    for (QWidget* control :
         {static_cast<QWidget*>(cmdAdd), static_cast<QWidget*>(dtpFromAdd), static_cast<QWidget*>(dtpToAdd),
          static_cast<QWidget*>(chkAutoMemoAdd), static_cast<QWidget*>(txtAutoMemoAdd),
          static_cast<QWidget*>(lblUserAdd), static_cast<QWidget*>(lblFromAdd), static_cast<QWidget*>(lblToAdd),
          static_cast<QWidget*>(lblAutoMemoAdd)})
        control->setEnabled(chosen);
    chkAutoMemoAdd_Click();
}

void frmVacationAddEdit::chkAutoMemoAdd_Click() {
    const bool on = chkAutoMemoAdd->isChecked() && chkAutoMemoAdd->isEnabled();
    txtAutoMemoAdd->setEnabled(on);
    lblAutoMemoAdd->setEnabled(on);
}

void frmVacationAddEdit::chkAutoMemoEdit_Click() {
    markChanged(mbSetMemoChanged);
    txtAutoMemoEdit->setEnabled(chkAutoMemoEdit->isChecked());
    lblAutoMemoEdit->setEnabled(chkAutoMemoEdit->isChecked());
}

void frmVacationAddEdit::markChanged(bool& flag) {
    flag = true;
    cmdApply->setEnabled(true);
}

void frmVacationAddEdit::cmdResetAdd_Click() {
    dtpFromAdd->setDate(today());
    dtpToAdd->setDate(today());
    txtApprovedByAdd->setText(gobjMyPreferences.strDefaultUser);
    txtApprovedByAdd->setEnabled(false);
    lblApprovedByAdd->setEnabled(false);
    const int index = cboNames->findText(m_strUser, Qt::MatchExactly);
    if (index < 0)
        return;
    {
        const QSignalBlocker quiet(cboNames);
        cboNames->setCurrentIndex(index);
    }
    cboNames_Click();
    chkAutoMemoAdd->setChecked(false);
    txtAutoMemoAdd->clear();
    chkAutoMemoAdd_Click();
}

void frmVacationAddEdit::cmdAdd_Click() {
    if (dtpFromAdd->date() > dtpToAdd->date()) {
        msgBox(kEditorDatesReversed, BoxButtons::OK, BoxIcon::Exclamation);
        dtpToAdd->setFocus();
        return;
    }
    const qint32 lngUserID = cboNames->currentData().isValid() ? cboNames->currentData().toInt() : -1;
    // A user deleted since the list was loaded is refused; the users are read again for that.
    trapped("frmVacationAddEdit::cmdAdd_Click", [] { grsUsersByGroup.requery(); });
    if (cboNames->currentIndex() <= 0 || lngUserID < 1 || !isKnownUser(lngUserID)) {
        msgBox(QStringLiteral("Please select a valid recipient."), BoxButtons::OK, BoxIcon::Exclamation);
        cboNames->setFocus();
        return;
    }
    if (lngUserID != gobjMyPreferences.lngUserID && !isFullAdministrator()) {
        msgBox(kEditorOnlyForYourself, BoxButtons::OK, BoxIcon::Exclamation);
        return;
    }
    if (!addVacationSchedule(lngUserID, datetext::date(dtpToAdd->date()), datetext::date(dtpFromAdd->date()),
                             chkAutoMemoAdd->isChecked() ? 1 : 0, txtAutoMemoAdd->text(), 0)) {
        msgBox(QStringLiteral("The vacation entry could not be added to the vacation schedule.") + kVacationTryAgain,
               BoxButtons::OK, BoxIcon::Exclamation);
        return;
    }
    msgBox(QStringLiteral("The vacation entry has been added to the vacation schedule."), BoxButtons::OK,
           BoxIcon::Information);
    const QPointer<frmVacationAddEdit> self = this;
    updateVacation();
    if (self && isLoaded())
        unloadForm(QDialog::Accepted);
}

void frmVacationAddEdit::cmdResetEdit_Click() {
    const std::optional<ScheduleEntry> entry = findScheduleEntry(m_lngVSID);
    if (!entry) {
        msgBox(QStringLiteral("Could not open selected vacation entry."), BoxButtons::OK, BoxIcon::Critical);
        unloadForm();
        return;
    }
    txtUserEdit->setText(getUserName(entry->lngUserID));
    dtpToEdit->setDate(storedDay(entry->strDateTo));
    dtpFromEdit->setDate(storedDay(entry->strDateFrom));
    txtApprovedByEdit->setText(getUserNameFromDB(entry->lngApproverID));
    chkAutoMemoEdit->setChecked(entry->intSetMemo != 0);
    chkAutoMemoEdit_Click();
    txtAutoMemoEdit->setText(entry->strMemo);
    // Filling the controls raised their change events; the load itself is no change.
    mbToChanged = mbFromChanged = mbSetMemoChanged = mbMemoChanged = false;
    cmdApply->setEnabled(false);
    lblApprovedByEdit->setEnabled(false);
    lblUserEdit->setEnabled(false);
}

bool frmVacationAddEdit::mayEdit() {
    if (isFullAdministrator())
        return true;
    msgBox(kEditorOnlyAdministrators, BoxButtons::OK, BoxIcon::Exclamation);
    return false;
}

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
    if (!mayEdit())
        return StayOpen;
    if (dtpFromEdit->date() > dtpToEdit->date()) {
        msgBox(kEditorDatesReversed, BoxButtons::OK, BoxIcon::Exclamation);
        dtpToEdit->setFocus();
        return StayOpen;
    }
    ScheduleChanges changes;
    if (mbToChanged)
        changes.dateTo = dtpToEdit->date();
    if (mbFromChanged)
        changes.dateFrom = dtpFromEdit->date();
    if (mbSetMemoChanged)
        changes.setMemo = chkAutoMemoEdit->isChecked() ? 1 : 0;
    if (mbMemoChanged)
        changes.memo = txtAutoMemoEdit->text();
    if (!updateScheduleEntry(m_lngVSID, changes)) {
        msgBox(QStringLiteral("The vacation schedule could not be updated.") + kVacationTryAgain, BoxButtons::OK,
               BoxIcon::Exclamation);
        return StayOpen;
    }
    cmdApply->setEnabled(false);
    const QPointer<frmVacationAddEdit> self = this;
    updateVacation();
    if (!bolAsk && self && isLoaded())
        cmdResetEdit_Click();
    return Saved;
}

void frmVacationAddEdit::cmdOK_Click() {
    if (saveVacationChanges(true) != StayOpen && isLoaded())
        unloadForm(QDialog::Accepted);
}

void frmVacationAddEdit::cmdApply_Click() {
    saveVacationChanges(false);
}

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

void frmVacationAddEdit::formRefresh() {
    if (!gobjDBAdmin.mbEnableVacationSystem)
        formClose();
}
