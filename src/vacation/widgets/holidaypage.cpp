/*
 * Runs the holiday tab: an Add pane that stores a new holiday with one date or a range, and an
 * Edit pane that edits or deletes the holiday chosen in cboHolidayList. Edits in the Edit pane set
 * m_nameChanged, m_fromChanged or m_toChanged and enable Apply. While Apply is enabled, changes
 * are pending, and switching holidays or reloading the list first offers to save them.
 * saveHolidayChanges checks the input and the administrator right, sends only the changed fields,
 * and returns 6 when saved, 7 when there was nothing to save or the user declined, and 2 when
 * cancelled or refused. m_loadedPosition and m_loadedID remember which holiday the Edit pane was
 * filled from, so a save always goes to that holiday even after the combo has moved.
 */
#include "vacation/widgets/holidaypage.h"

#include "admin/rights.h"
#include "db/modBrevantixDBUtilities.h"
#include "dictionary/fields.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "session/refreshrequest.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/datebox.h"
#include "toolkit/widgets/twips.h"
#include "util/trap.h"
#include "vacation/schedule.h"
#include "vacation/widgets/vacationcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kNoHoliday = QStringLiteral("<select holiday>");

DateBox* holidayPicker(QWidget* parent, const char* name) {
    DateBox* picker = makeDateBox(parent, name);
    picker->showLongDates();
    // At least 2895 twips wide, or wider if the long-date format needs more room.
    picker->setMinimumWidth(qMax(twips(2895), picker->sizeHint().width()));
    return picker;
}

QLineEdit* holidayNameBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Capped at fieldH3's maximum field length.
    box->setMaxLength(int(fieldH3.lngMaxLengthField));
    box->setMinimumWidth(twips(2895));
    return box;
}

void setDay(DateBox* picker, const QDate& day) {
    picker->setDate(day);
}

void warnHoliday(const QString& text) {
    msgBox(text, BoxButtons::OK, BoxIcon::Exclamation);
}

const QString kNoHolidayRight = QStringLiteral("You do not have permission to manage vacations and holidays.");

} // namespace

HolidayPage::HolidayPage(QWidget* parent)
    : QWidget(parent), txtAddHoliday(holidayNameBox(this, "txtAddHoliday")),
      lblAddHoliday(makeLabel(this, "lblAddHoliday", QStringLiteral("Date:"))),
      dtpAddHolidayFrom(holidayPicker(this, "dtpAddHolidayFrom")),
      chkMultiDayAdd(new QCheckBox(QStringLiteral("Multi-Day Holiday"), this)),
      lblAddHolidayTo(makeLabel(this, "lblAddHolidayTo", QStringLiteral("To:"))),
      dtpAddHolidayTo(holidayPicker(this, "dtpAddHolidayTo")),
      cmdAddResetFields(makeButton(this, "cmdAddResetFields", QStringLiteral("Clear"))),
      cmdAddHoliday(makeButton(this, "cmdAddHoliday", QStringLiteral("Add"))), cboHolidayList(new QComboBox(this)),
      txtEditName(holidayNameBox(this, "txtEditName")),
      lblEditHoliday(makeLabel(this, "lblEditHoliday", QStringLiteral("Date:"))),
      dtpEditHolidayFrom(holidayPicker(this, "dtpEditHolidayFrom")),
      chkMultiDayEdit(new QCheckBox(QStringLiteral("Multi-Day Holiday"), this)),
      lblEditHolidayTo(makeLabel(this, "lblEditHolidayTo", QStringLiteral("To:"))),
      dtpEditHolidayTo(holidayPicker(this, "dtpEditHolidayTo")),
      cmdEditResetFields(makeButton(this, "cmdEditResetFields", QStringLiteral("Reset"))),
      cmdDeleteHoliday(makeButton(this, "cmdDeleteHoliday", QStringLiteral("Delete"))),
      cmdSaveHoliday(makeButton(this, "cmdSaveHoliday", QStringLiteral("Apply"))) {
    chkMultiDayAdd->setObjectName(QStringLiteral("chkMultiDayAdd"));
    chkMultiDayEdit->setObjectName(QStringLiteral("chkMultiDayEdit"));
    cboHolidayList->setObjectName(QStringLiteral("cboHolidayList"));
    cboHolidayList->setMinimumWidth(twips(3135));
    cmdAddResetFields->hide();
    cmdEditResetFields->hide();
    for (QPushButton* button : {cmdAddHoliday, cmdDeleteHoliday, cmdSaveHoliday})
        button->setMinimumSize(twipsSize(1095, 315));

    auto* add = new QGridLayout;
    add->setColumnMinimumWidth(0, twips(600));
    add->addWidget(makeLabel(this, "Label5", QStringLiteral("Name:")), 0, 0, Qt::AlignRight);
    add->addWidget(txtAddHoliday, 0, 1);
    add->addWidget(lblAddHoliday, 1, 0, Qt::AlignRight);
    add->addWidget(dtpAddHolidayFrom, 1, 1);
    add->addWidget(chkMultiDayAdd, 1, 2);
    add->addWidget(lblAddHolidayTo, 2, 0, Qt::AlignRight);
    add->addWidget(dtpAddHolidayTo, 2, 1);
    auto* addButtons = new QHBoxLayout;
    addButtons->addStretch();
    addButtons->addWidget(cmdAddResetFields);
    addButtons->addWidget(cmdAddHoliday);
    add->addLayout(addButtons, 3, 1, 1, 2);

    auto* Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);

    auto* edit = new QGridLayout;
    edit->setColumnMinimumWidth(0, twips(600));
    edit->addWidget(makeLabel(this, "lblHoliday", QStringLiteral("Holiday:")), 0, 0, Qt::AlignRight);
    edit->addWidget(cboHolidayList, 0, 1);
    edit->addWidget(makeLabel(this, "Label8", QStringLiteral("Name:")), 1, 0, Qt::AlignRight);
    edit->addWidget(txtEditName, 1, 1);
    edit->addWidget(lblEditHoliday, 2, 0, Qt::AlignRight);
    edit->addWidget(dtpEditHolidayFrom, 2, 1);
    edit->addWidget(chkMultiDayEdit, 2, 2);
    edit->addWidget(lblEditHolidayTo, 3, 0, Qt::AlignRight);
    edit->addWidget(dtpEditHolidayTo, 3, 1);
    auto* editButtons = new QHBoxLayout;
    editButtons->addStretch();
    editButtons->addWidget(cmdEditResetFields);
    editButtons->addWidget(cmdDeleteHoliday);
    editButtons->addWidget(cmdSaveHoliday);
    edit->addLayout(editButtons, 4, 1, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(240), twips(120), twips(240), twips(120));
    layout->addWidget(makeBoldLabel(this, "Label4", QStringLiteral("Add a holiday")));
    layout->addLayout(add);
    layout->addWidget(Line1);
    layout->addWidget(makeBoldLabel(this, "Label7", QStringLiteral("Edit/Delete a holiday")));
    layout->addLayout(edit);
    layout->addStretch();

    // Set-up when the window opens: the Add pickers on today, the Edit pane's "Apply" off.
    setDay(dtpAddHolidayFrom, today());
    setDay(dtpAddHolidayTo, today());
    cmdSaveHoliday->setEnabled(false);

    connect(cboHolidayList, &QComboBox::activated, this, &HolidayPage::cboHolidayList_Click);
    connect(chkMultiDayAdd, &QCheckBox::toggled, this, &HolidayPage::chkMultiDayAdd_Click);
    connect(chkMultiDayEdit, &QCheckBox::toggled, this, &HolidayPage::chkMultiDayEdit_Click);
    connect(txtEditName, &QLineEdit::textChanged, this, &HolidayPage::txtEditName_Change);
    // While the Add pane is single-day, its hidden To date follows From.
    connect(dtpAddHolidayFrom, &QDateEdit::dateChanged, this, [this](const QDate& day) {
        if (!chkMultiDayAdd->isChecked())
            setDay(dtpAddHolidayTo, day);
    });
    connect(dtpEditHolidayFrom, &QDateEdit::dateChanged, this, &HolidayPage::dtpEditHolidayFrom_Change);
    connect(dtpEditHolidayTo, &QDateEdit::dateChanged, this, &HolidayPage::dtpEditHolidayTo_Change);
    connect(cmdAddHoliday, &QPushButton::clicked, this, &HolidayPage::cmdAddHoliday_Click);
    connect(cmdSaveHoliday, &QPushButton::clicked, this, &HolidayPage::cmdSaveHoliday_Click);
    connect(cmdDeleteHoliday, &QPushButton::clicked, this, &HolidayPage::cmdDeleteHoliday_Click);
    connect(cmdEditResetFields, &QPushButton::clicked, this, &HolidayPage::cmdEditResetFields_Click);
    connect(cmdAddResetFields, &QPushButton::clicked, this, &HolidayPage::cmdAddResetFields_Click);
}

void HolidayPage::loadPage() {
    trapped("HolidayPage::loadPage", [&] {
        loadHolidayLists();
        // Labels and the visibility of the To row are set to match each checkbox's current state.
        applyMultiDay(chkMultiDayAdd, lblAddHoliday, lblAddHolidayTo, dtpAddHolidayTo);
        applyMultiDay(chkMultiDayEdit, lblEditHoliday, lblEditHolidayTo, dtpEditHolidayTo);
        // Fills the Edit pane with the chosen holiday, which is the placeholder right after
        // loading.
        cmdEditResetFields_Click();
        // Clears the guard so the first real combo click is handled.
        m_reentry = false;
    });
}

void HolidayPage::setAddEnabled(bool enabled) {
    cmdAddHoliday->setEnabled(enabled);
}

void HolidayPage::loadHolidayLists() {
    // Pending changes go to the holiday they were made to before the list is read again.
    if (cmdSaveHoliday->isEnabled())
        saveHolidayChanges(true);
    cmdSaveHoliday->setEnabled(false);
    // When the read fails, the previous m_holidays are kept and listed again.
    if (auto holidays = readHolidays())
        m_holidays = std::move(*holidays);
    {
        const QSignalBlocker quiet(cboHolidayList);
        cboHolidayList->clear();
        // Placeholder with data -1, at index 0. showChosenHoliday treats any index above 0 as a
        // real holiday.
        cboHolidayList->addItem(kNoHoliday, -1);
        for (const Holiday& holiday : m_holidays)
            cboHolidayList->addItem(holiday.strName, holiday.lngID);
        cboHolidayList->setCurrentIndex(0);
    }
    cboHolidayList_Click();
}

void HolidayPage::cboHolidayList_Click() {
    if (m_reentry)
        return;
    if (cmdSaveHoliday->isEnabled()) {
        m_reentry = true;
        const int chosen = cboHolidayList->currentIndex();
        // Goes back to the holiday that was being edited, so the prompt names it and the save goes
        // to m_loadedID.
        cboHolidayList->setCurrentIndex(m_loadedPosition);
        // On 2 (Cancel or a failed check), the combo stays on the edited holiday and its pending
        // changes stay.
        if (saveHolidayChanges(true) == 2) {
            m_reentry = false;
            return;
        }
        cboHolidayList->setCurrentIndex(chosen);
        m_reentry = false;
    }
    showChosenHoliday();
}

void HolidayPage::showChosenHoliday() {
    // A real holiday is chosen.
    if (cboHolidayList->currentIndex() > 0) {
        for (QWidget* control : std::initializer_list<QWidget*>{txtEditName, dtpEditHolidayFrom, dtpEditHolidayTo,
                                                                chkMultiDayEdit, cmdDeleteHoliday})
            control->setEnabled(true);
        const qint32 id = cboHolidayList->currentData().toInt();
        for (const Holiday& holiday : m_holidays) {
            if (holiday.lngID != id)
                continue;
            // An unreadable From date shows as today, and an unreadable To date shows as From. If
            // no holiday in the list has this ID, the fields keep their earlier contents.
            const QDate from = readStoredDay(holiday.strFrom).value_or(today());
            const QDate to = readStoredDay(holiday.strTo).value_or(from);
            setDay(dtpEditHolidayTo, to);
            setDay(dtpEditHolidayFrom, from);
            // Set again because setting From triggers dtpEditHolidayFrom_Change. That handler
            // copies From into To while the checkbox, still in the previous holiday's state, is
            // unchecked.
            setDay(dtpEditHolidayTo, to);
            txtEditName->setText(holiday.strName);
            // A range shows as multi-day. Toggling the checkbox also fires chkMultiDayEdit_Click.
            chkMultiDayEdit->setChecked(from != to);
            break;
        }
        m_loadedPosition = cboHolidayList->currentIndex();
        m_loadedID = id;
        // Every setter above ran a change handler that set flags and enabled Apply; loading is not
        // an edit, so both are cleared here.
        clearChangeFlags();
        cmdSaveHoliday->setEnabled(false);
        return;
    }
    {
        // Blocked so that clearing the Edit pane marks nothing as changed.
        const QSignalBlocker quietFrom(dtpEditHolidayFrom), quietTo(dtpEditHolidayTo), quietName(txtEditName),
            quietBox(chkMultiDayEdit);
        setDay(dtpEditHolidayFrom, today());
        setDay(dtpEditHolidayTo, today());
        txtEditName->clear();
        chkMultiDayEdit->setChecked(false);
    }
    applyMultiDay(chkMultiDayEdit, lblEditHoliday, lblEditHolidayTo, dtpEditHolidayTo);
    for (QWidget* control : std::initializer_list<QWidget*>{txtEditName, dtpEditHolidayFrom, dtpEditHolidayTo,
                                                            chkMultiDayEdit, cmdSaveHoliday, cmdDeleteHoliday})
        control->setEnabled(false);
}

void HolidayPage::applyMultiDay(QCheckBox* box, QLabel* fromLabel, QLabel* toLabel, DateBox* to) {
    const bool multi = box->isChecked();
    fromLabel->setText(multi ? QStringLiteral("From:") : QStringLiteral("Date:"));
    toLabel->setVisible(multi);
    to->setVisible(multi);
}

void HolidayPage::chkMultiDayAdd_Click() {
    applyMultiDay(chkMultiDayAdd, lblAddHoliday, lblAddHolidayTo, dtpAddHolidayTo);
    // Going back to a single day sets To equal to From.
    if (!chkMultiDayAdd->isChecked())
        setDay(dtpAddHolidayTo, dtpAddHolidayFrom->date());
}

void HolidayPage::chkMultiDayEdit_Click() {
    applyMultiDay(chkMultiDayEdit, lblEditHoliday, lblEditHolidayTo, dtpEditHolidayTo);
    // A switch between single day and range changes the stored span, so both dates count as
    // changed.
    m_fromChanged = true;
    m_toChanged = true;
    enableApply();
}

void HolidayPage::txtEditName_Change() {
    // The combo text is the holiday's stored name. Typing the original name back clears only the
    // name flag; Apply stays enabled.
    if (txtEditName->text() != cboHolidayList->currentText()) {
        m_nameChanged = true;
        enableApply();
    } else {
        m_nameChanged = false;
    }
}

void HolidayPage::dtpEditHolidayFrom_Change() {
    m_fromChanged = true;
    if (!chkMultiDayEdit->isChecked()) {
        // A single-day holiday keeps To equal to From, so To counts as changed too.
        setDay(dtpEditHolidayTo, dtpEditHolidayFrom->date());
        m_toChanged = true;
    }
    enableApply();
}

void HolidayPage::dtpEditHolidayTo_Change() {
    m_toChanged = true;
    enableApply();
}

void HolidayPage::enableApply() {
    cmdSaveHoliday->setEnabled(true);
}

void HolidayPage::clearChangeFlags() {
    m_nameChanged = m_fromChanged = m_toChanged = false;
}

int HolidayPage::saveHolidayChanges(bool bolAsk) {
    return trapped("saveHolidayChanges", 2, [&] {
        // Nothing is pending.
        if (!cmdSaveHoliday->isEnabled())
            return 7;
        if (bolAsk) {
            switch (msgBox(QStringLiteral("Do you want to save the changes made to: '") +
                               cboHolidayList->currentText() + QStringLiteral("'"),
                           BoxButtons::YesNoCancel, BoxIcon::None)) {
            case BoxResult::Yes:
                break;
            case BoxResult::No:
                // The edits are discarded by reloading the stored values.
                cmdEditResetFields_Click();
                return 7;
            default:
                // Cancel.
                return 2;
            }
        }
        const QString name = txtEditName->text();
        const bool checkExisting =
            m_nameChanged && name.trimmed().toUpper() != cboHolidayList->currentText().trimmed().toUpper();
        if (!isHolidayNameAccepted(name, checkExisting))
            return 2;
        if (!areDateBoxesRead({dtpEditHolidayFrom, dtpEditHolidayTo}))
            return 2;
        // Single-day holidays store To equal to From.
        if (!chkMultiDayEdit->isChecked())
            setDay(dtpEditHolidayTo, dtpEditHolidayFrom->date());
        if (!areHolidayDaysAccepted(dtpEditHolidayFrom->date(), dtpEditHolidayTo->date()))
            return 2;
        if (!isFullAdministrator()) {
            warnHoliday(kNoHolidayRight);
            return 2;
        }
        // Only flagged fields are set. For example, changing just the name leaves from and to
        // unset.
        HolidayChanges changes;
        if (m_nameChanged)
            changes.name = name;
        if (m_fromChanged)
            changes.from = dtpEditHolidayFrom->date();
        if (m_toChanged)
            changes.to = dtpEditHolidayTo->date();
        // Saves to the holiday the pane was loaded from, not necessarily the one the combo shows.
        if (!updateHoliday(m_loadedID, changes)) {
            warnHoliday(QStringLiteral("The settings could not be updated.  Please try again.  If the problem "
                                       "persists, pleased contact your Network Administrator."));
            return 2;
        }
        cmdSaveHoliday->setEnabled(false);
        // Only the Apply button reloads here. Callers that ask (combo switch, list reload, OK) go
        // on with their own step.
        if (!bolAsk) {
            loadHolidayLists();
            cmdEditResetFields_Click();
        }
        refreshPass().formRefreshAll(false);
        return 6;
    });
}

void HolidayPage::cmdSaveHoliday_Click() {
    saveHolidayChanges(false);
}

void HolidayPage::cmdAddHoliday_Click() {
    trapped("cmdAddHoliday_Click", [&] {
        const QString name = txtAddHoliday->text();
        if (!isHolidayNameAccepted(name, true))
            return;
        if (!areDateBoxesRead({dtpAddHolidayFrom, dtpAddHolidayTo}))
            return;
        if (!chkMultiDayAdd->isChecked())
            setDay(dtpAddHolidayTo, dtpAddHolidayFrom->date());
        if (!areHolidayDaysAccepted(dtpAddHolidayFrom->date(), dtpAddHolidayTo->date()))
            return;
        // Offers to save pending Edit-pane changes before the list reload below. The add continues
        // whatever the answer.
        saveHolidayChanges(true);
        if (!isFullAdministrator()) {
            warnHoliday(kNoHolidayRight);
            return;
        }
        if (!addCompanyHoliday(dtpAddHolidayFrom->date(), dtpAddHolidayTo->date(), name)) {
            warnHoliday(QStringLiteral("The holiday could not be added to the vacation schedule.  Please try again.  "
                                       "If the problem persists, please contact your Network Administrator."));
            return;
        }
        msgBox(QStringLiteral("The holiday has been added to the vacation schedule."), BoxButtons::OK,
               BoxIcon::Information);
        loadHolidayLists();
        cmdAddResetFields_Click();
        refreshPass().formRefreshAll(false);
    });
}

void HolidayPage::cmdDeleteHoliday_Click() {
    trapped("cmdDeleteHoliday_Click", [&] {
        if (msgBox(QStringLiteral("Are you sure you want to delete this holiday entry?"), BoxButtons::YesNo,
                   BoxIcon::Question) != BoxResult::Yes)
            return;
        if (!isFullAdministrator()) {
            warnHoliday(kNoHolidayRight);
            return;
        }
        // Deletes the chosen holiday. The Delete button is disabled while the placeholder is
        // chosen.
        if (!deleteHoliday(cboHolidayList->currentData().toInt())) {
            warnHoliday(QStringLiteral("The holiday could not be delete.  Please try again.  If the problem persists, "
                                       "please contact your Network Administrator."));
            return;
        }
        loadHolidayLists();
        refreshPass().formRefreshAll(false);
    });
}

void HolidayPage::cmdEditResetFields_Click() {
    // Apply is turned off first so cboHolidayList_Click skips its save prompt and simply shows the
    // chosen holiday's stored values.
    cmdSaveHoliday->setEnabled(false);
    cboHolidayList_Click();
    clearChangeFlags();
    // Repeated because showing the holiday runs handlers that set the flags and enable Apply
    // again.
    cmdSaveHoliday->setEnabled(false);
}

void HolidayPage::cmdAddResetFields_Click() {
    // Empties the name and sets both Add dates back to today; the multi-day checkbox is left as it
    // is.
    txtAddHoliday->clear();
    setDay(dtpAddHolidayFrom, today());
    setDay(dtpAddHolidayTo, today());
}
