/*
 * Runs the two-page user editor: an Add page that creates a user from its fields, and an
 * Edit/Delete page bound to the user chosen in cboUserEdit. Both pages come from buildFields,
 * which returns a Fields set of boxes. Edits on the Edit set record which fields were touched in
 * m_marks and enable Apply, unless m_bolLoading shows that loadSelectedUser caused the change.
 * m_lngLoadedID holds the user the Edit boxes show, 0 for none, and saving, deleting and the
 * password buttons act on that user. After each database change, reloadAfterChange runs a refresh
 * pass, requeries the users recordset and rebuilds the list, stopping if the pass closed this
 * window.
 */
#include "admin/widgets/frmEditUser.h"

#include "admin/rights.h"
#include "admin/usernames.h"
#include "admin/widgets/donecancel.h"
#include "admin/widgets/frmSetPassword.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "platform/boxes.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/refreshrequest.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/twips.h"
#include "util/trap.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The placeholder at index 0 of the user list, carrying user id 0.
const QString kSelectUser = QStringLiteral("<select user>");
const QString kTryAgain =
    QStringLiteral("  Please try again.  If the problem persists, please contact your Network Administrator.");
// Level texts in display order; levelOf and levelText map between these texts and the level
// numbers.
const QStringList kLevels = {QStringLiteral("Full"), QStringLiteral("Partial"), QStringLiteral("None")};

// A text's level is kAdminFull minus its position in kLevels, so "Full" gives kAdminFull; a text
// not in the list gives kAdminNone.
qint32 levelOf(const QComboBox* box) {
    const int index = kLevels.indexOf(box->currentText());
    return index < 0 ? kAdminNone : kAdminFull - index;
}

// Any level other than full or partial shows as "None".
QString levelText(qint32 level) {
    return level == kAdminFull ? kLevels[0] : level == kAdminPartial ? kLevels[1] : kLevels[2];
}

// The database's password setting decides the box unless it leaves the choice to each user.
void applyPasswordSetting(QCheckBox* box, bool bolOwnChoice) {
    // Setting 1 forces the password on and setting 2 forces it off, both locking the box; any
    // other value leaves the box editable and checked as bolOwnChoice says.
    switch (gobjDBAdmin.intPasswordSettings) {
    case 1:
        box->setChecked(true);
        box->setEnabled(false);
        break;
    case 2:
        box->setChecked(false);
        box->setEnabled(false);
        break;
    default:
        box->setChecked(bolOwnChoice);
        box->setEnabled(true);
        break;
    }
}

void runRefreshPass() {
    refreshPass().formRefreshAll(false);
}

} // namespace

// Centered over the owner and raised by 500 twips. The list is filled and the placeholder selected
// with signals blocked, so loadSelectedUser empties and disables the Edit boxes before the Add
// fields take their defaults.
frmEditUser::frmEditUser(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      FormWindow(this) {
    setObjectName(QStringLiteral("frmEditUser"));
    setWindowTitle(QStringLiteral("Edit Users"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/brevantix.png")));

    tbsUserControl = new QTabWidget(this);
    tbsUserControl->setObjectName(QStringLiteral("tbsUserControl"));
    tbsUserControl->addTab(buildAddPanel(), QStringLiteral("Add User "));
    tbsUserControl->addTab(buildEditPanel(), QStringLiteral("Edit/Delete User"));

    const DoneCancelRow buttons = makeDoneCancelRow(this);
    cmdDone = buttons.cmdDone;
    cmdCancel = buttons.cmdCancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbsUserControl, 1);
    layout->addLayout(buttons.row);
    connect(cmdDone, &QPushButton::clicked, this, &frmEditUser::cmdDone_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { unloadForm(QDialog::Rejected); });

    resize(twipsSize(6900, 7280).expandedTo(sizeHint()));
    setFixedSize(size());
    if (parent) {
        const QRect owner = parent->frameGeometry();
        move(owner.left() + (owner.width() - width()) / 2, owner.top() + (owner.height() - height()) / 2 - twips(500));
    }

    // Apply stays disabled until the loaded user is edited, and loadSelectedUser disables it
    // again.
    cmdSave->setEnabled(false);
    loadUserList();
    // Enables Add only while the database connection is open.
    formRefresh();
    selectUser(0);
    loadSelectedUser();
    clearAddFields();
    loadForm();
}

// Builds one set of labelled rows in the grid and appends the suffix to each object name
// ("txtFirstNameAdd", "txtFirstNameEdit") to keep the two sets apart. Labels are appended in row
// order, so labels[6] belongs to the admin level, which loadSelectedUser relies on.
frmEditUser::Fields frmEditUser::buildFields(QWidget* panel, QGridLayout* grid, const QString& suffix) {
    Fields fields{};
    const auto row = [&](const QString& caption, QWidget* box) {
        QLabel* label = makeLabel(panel, "lblField", caption);
        fields.labels.append(label);
        const int at = grid->rowCount();
        grid->addWidget(label, at, 0);
        grid->addWidget(box, at, 1);
    };
    const auto text = [&](const char* name, const QString& caption, int maxLength) {
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QString::fromLatin1(name) + suffix);
        if (maxLength > 0)
            edit->setMaxLength(maxLength);
        row(caption, edit);
        return edit;
    };
    fields.txtFirstName = text("txtFirstName", QStringLiteral("First Name:"), fieldE7.lngMaxLengthField);
    fields.txtMiddleInitial = text("txtMiddleInitial", QStringLiteral("M.I.:"), fieldE12.lngMaxLengthField);
    fields.txtLastName = text("txtLastName", QStringLiteral("Last Name:"), fieldE10.lngMaxLengthField);
    fields.txtInitials = text("txtInitials", QStringLiteral("Initials:"), fieldE8.lngMaxLengthField);
    fields.txtEmail = text("txtEmail", QStringLiteral("E-mail Address:"), 0);
    fields.txtExtension = text("txtExtension", QStringLiteral("Telephone Extension:"), fieldE5.lngMaxLengthField);
    fields.cboAdmin = new QComboBox(panel);
    fields.cboAdmin->setObjectName(QStringLiteral("cboAdmin") + suffix);
    fields.cboAdmin->addItems(kLevels);
    row(QStringLiteral("Administrative Privileges:"), fields.cboAdmin);
    fields.chkEnablePassword = new QCheckBox(QStringLiteral("Enable Password"), panel);
    fields.chkEnablePassword->setObjectName(QStringLiteral("chkEnablePassword") + suffix);
    // The password box sits under the value column without a label of its own.
    grid->addWidget(fields.chkEnablePassword, grid->rowCount(), 1);

    // Initials follow the names, and are always capitals.
    for (QLineEdit* name : {fields.txtFirstName, fields.txtMiddleInitial, fields.txtLastName})
        connect(name, &QLineEdit::textChanged, this, [fields] {
            // Each name edit overwrites the initials with ones derived from all three names, so
            // typed initials last only until a name changes.
            fields.txtInitials->setText(
                userInitials(fields.txtFirstName->text(), fields.txtMiddleInitial->text(), fields.txtLastName->text()));
        });
    // Uppercasing also runs on initials derived from the names.
    connect(fields.txtInitials, &QLineEdit::textChanged, this,
            [this, box = fields.txtInitials] { initialsChanged(box); });
    return fields;
}

QWidget* frmEditUser::buildAddPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pctUserControl0"));
    auto* grid = new QGridLayout;
    m_add = buildFields(panel, grid, QStringLiteral("Add"));
    cmdAdd = makeButton(panel, "cmdAdd", QStringLiteral("Add User"));
    cmdClearAdd = makeButton(panel, "cmdClearAdd", QStringLiteral("Clear Fields"));
    // Never shown, though still connected to clearAddFields.
    cmdClearAdd->hide();
    // Turned off so Enter pressed in a field does not fall through to Add.
    cmdAdd->setAutoDefault(false);
    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(grid);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cmdAdd);
    layout->addLayout(row);
    layout->addStretch();
    connect(cmdAdd, &QPushButton::clicked, this, &frmEditUser::cmdAdd_Click);
    connect(cmdClearAdd, &QPushButton::clicked, this, &frmEditUser::clearAddFields);
    return panel;
}

QWidget* frmEditUser::buildEditPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pctUserControl1"));
    cboUserEdit = new QComboBox(panel);
    cboUserEdit->setObjectName(QStringLiteral("cboUserEdit"));
    auto* top = new QHBoxLayout;
    top->addWidget(makeLabel(panel, "lblUserEdit", QStringLiteral("User:")));
    top->addWidget(cboUserEdit, 1);
    auto* line = new QFrame(panel);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* grid = new QGridLayout;
    m_edit = buildFields(panel, grid, QStringLiteral("Edit"));

    cmdClearPassword = makeButton(panel, "cmdClearPassword", QStringLiteral("Clear Password"));
    cmdSetPassword = makeButton(panel, "cmdSetPassword", QStringLiteral("Set/Change Password"));
    cmdDelete = makeButton(panel, "cmdDelete", QStringLiteral("Delete User"));
    cmdSave = makeButton(panel, "cmdSave", QStringLiteral("Apply"));
    cmdResetFieldsEdit = makeButton(panel, "cmdResetFieldsEdit", QStringLiteral("Reset Fields"));
    // Hidden; it stays connected to loadSelectedUser.
    cmdResetFieldsEdit->hide();
    auto* passwordRow = new QHBoxLayout;
    passwordRow->addStretch();
    passwordRow->addWidget(cmdClearPassword);
    passwordRow->addWidget(cmdSetPassword);
    auto* actionRow = new QHBoxLayout;
    actionRow->addStretch();
    actionRow->addWidget(cmdDelete);
    actionRow->addWidget(cmdSave);
    for (QPushButton* button : {cmdClearPassword, cmdSetPassword, cmdDelete, cmdSave})
        button->setAutoDefault(false);

    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(top);
    layout->addWidget(line);
    layout->addLayout(grid);
    layout->addLayout(passwordRow);
    layout->addLayout(actionRow);
    layout->addStretch();

    connectEditFields();
    // A new selection goes through cboUserEdit_Click, which offers to save pending edits first;
    // selectUser blocks this signal for choices made in code.
    connect(cboUserEdit, &QComboBox::currentIndexChanged, this, &frmEditUser::cboUserEdit_Click);
    connect(cmdResetFieldsEdit, &QPushButton::clicked, this, &frmEditUser::loadSelectedUser);
    connect(cmdDelete, &QPushButton::clicked, this, &frmEditUser::cmdDelete_Click);
    connect(cmdSave, &QPushButton::clicked, this, [this] { saveUserChanges(false); });
    connect(cmdClearPassword, &QPushButton::clicked, this, &frmEditUser::cmdClearPassword_Click);
    connect(cmdSetPassword, &QPushButton::clicked, this, &frmEditUser::cmdSetPassword_Click);
    return panel;
}

// Each Edit box sets its own UserEdits flag through a pointer to member, so the save can tell
// which fields were touched. Level and password use activated and clicked, which fire only on user
// action, so loading a user never marks them; toggled also fires on changes made in code and keeps
// the password buttons in step.
void frmEditUser::connectEditFields() {
    const auto mark = [this](QLineEdit* box, bool UserEdits::*flag) {
        connect(box, &QLineEdit::textChanged, this, [this, flag] {
            m_marks.*flag = true;
            changed();
        });
    };
    // First and last names are marked by comparison with the loaded values in namesChanged, not on
    // every keystroke.
    for (QLineEdit* name : {m_edit.txtFirstName, m_edit.txtLastName})
        connect(name, &QLineEdit::textChanged, this, &frmEditUser::namesChanged);
    mark(m_edit.txtMiddleInitial, &UserEdits::bolMiddleInitial);
    // Initials derived from a name edit count as an initials edit too, since their setText also
    // emits textChanged.
    mark(m_edit.txtInitials, &UserEdits::bolInitials);
    mark(m_edit.txtExtension, &UserEdits::bolExtension);
    mark(m_edit.txtEmail, &UserEdits::bolEmail);
    connect(m_edit.cboAdmin, &QComboBox::activated, this, [this] {
        m_marks.bolAdmin = true;
        changed();
    });
    connect(m_edit.chkEnablePassword, &QCheckBox::clicked, this, [this] {
        m_marks.bolPassword = true;
        changed();
    });
    connect(m_edit.chkEnablePassword, &QCheckBox::toggled, this, &frmEditUser::chkEnablePasswordEdit_Click);
}

// Returns at once for anyone who is not a full administrator; otherwise the dialog lives on this
// stack frame and exec blocks until it closes.
void frmEditUser::editUsers(QWidget* owner) {
    if (!isFullAdministrator())
        return;
    frmEditUser editor(owner);
    editor.setWindowModality(Qt::ApplicationModal);
    editor.exec();
}

void frmEditUser::formRefresh() {
    cmdAdd->setEnabled(gcnDatabase.isOpen());
}

void frmEditUser::reject() {
    unloadForm(QDialog::Rejected);
}

// The placeholder carries 0, and an empty list also reads as 0, so any value below 1 means no
// user.
qint32 frmEditUser::selectedUserID() const {
    return cboUserEdit->currentData().toInt();
}

// Signals are blocked so a choice made in code never runs cboUserEdit_Click; an id not in the list
// selects the placeholder.
void frmEditUser::selectUser(qint32 lngUserID) {
    const QSignalBlocker blocker(cboUserEdit);
    cboUserEdit->setCurrentIndex(qMax(cboUserEdit->findData(lngUserID), 0));
}

// Example: after user 12 is deleted, findData gives -1 and the placeholder (0) is chosen; since 0
// differs from the loaded 12, the boxes are reloaded empty. A user who is still listed keeps his
// boxes untouched, pending edits included.
void frmEditUser::loadUserList() {
    const qint32 selected = selectedUserID();
    {
        const QSignalBlocker blocker(cboUserEdit);
        cboUserEdit->clear();
        cboUserEdit->addItem(kSelectUser, 0);
        for (const qint32 id : listedUserIDs())
            cboUserEdit->addItem(getUserName(id), id);
    }
    selectUser(selected);
    // A user who is no longer listed leaves the edit boxes empty.
    if (selectedUserID() != m_lngLoadedID)
        loadSelectedUser();
}

// m_bolLoading keeps the setters below from enabling Apply. The user is looked up in a clone of
// grsUsersByGroup filtered to group "All" and the id; an id below 1 or no matching row counts as
// not found.
void frmEditUser::loadSelectedUser() {
    m_bolLoading = true;
    const qint32 id = selectedUserID();
    bool found = false;
    trapped("loadSelectedUser", [&] {
        if (id < 1)
            return;
        Recordset users = grsUsersByGroup.clone();
        users.setFilter(filterText(fieldG2, QStringLiteral("All")) + QStringLiteral(" AND ") +
                        filterNumber(fieldE3, id));
        if (users.eof())
            return;
        const auto text = [&users](const classTableFields& field) { return decodeField(users, field).toString(); };
        const auto number = [&users](const classTableFields& field) {
            return decodeField(users, field).toInt32().value_or(0);
        };
        // The loaded names are stored before the boxes are set, so namesChanged compares against
        // the new user.
        m_strLoadedFirst = text(fieldE7);
        m_strLoadedLast = text(fieldE10);
        m_edit.txtFirstName->setText(m_strLoadedFirst);
        m_edit.txtLastName->setText(m_strLoadedLast);
        m_edit.txtMiddleInitial->setText(text(fieldE12));
        m_edit.txtExtension->setText(text(fieldE5));
        // Set after all three names, so the stored initials replace the ones the name edits
        // derived.
        m_edit.txtInitials->setText(text(fieldE8));
        m_edit.txtEmail->setText(text(fieldE25));
        m_edit.cboAdmin->setCurrentText(levelText(number(fieldE1)));
        applyPasswordSetting(m_edit.chkEnablePassword, number(fieldE4) != 0);
        found = true;
    });
    // m_lngLoadedID is 0 whenever the boxes hold no user, which saveUserChanges treats as nothing
    // to save.
    m_lngLoadedID = found ? id : 0;
    if (!found) {
        for (QLineEdit* box : {m_edit.txtFirstName, m_edit.txtLastName, m_edit.txtMiddleInitial, m_edit.txtExtension,
                               m_edit.txtInitials, m_edit.txtEmail})
            box->clear();
        m_edit.cboAdmin->setCurrentText(levelText(kAdminNone));
        m_edit.chkEnablePassword->setChecked(false);
        m_edit.chkEnablePassword->setEnabled(false);
    }
    // The password box is left out here; applyPasswordSetting or the not-found branch decides its
    // state.
    for (QWidget* widget : {static_cast<QWidget*>(m_edit.txtFirstName), static_cast<QWidget*>(m_edit.txtLastName),
                            static_cast<QWidget*>(m_edit.txtMiddleInitial), static_cast<QWidget*>(m_edit.txtExtension),
                            static_cast<QWidget*>(m_edit.txtInitials), static_cast<QWidget*>(m_edit.txtEmail),
                            static_cast<QWidget*>(m_edit.cboAdmin), static_cast<QWidget*>(cmdDelete)})
        widget->setEnabled(found);
    for (QLabel* label : m_edit.labels)
        label->setEnabled(found);
    // Called directly because toggled does not fire when the password box keeps its previous
    // state, which would leave the password buttons as they were.
    chkEnablePasswordEdit_Click();
    // Nobody changes his own level or deletes himself.
    if (found && id == gobjMyPreferences.lngUserID) {
        m_edit.cboAdmin->setEnabled(false);
        // Index 6 is the level's label, the seventh row buildFields created.
        m_edit.labels.at(6)->setEnabled(false);
        cmdDelete->setEnabled(false);
    }
    // Marks and Apply are reset last because the setters above still ran namesChanged, which sets
    // the name marks.
    m_marks = UserEdits{};
    cmdSave->setEnabled(false);
    m_bolLoading = false;
}

void frmEditUser::clearAddFields() {
    for (QLineEdit* box : {m_add.txtFirstName, m_add.txtMiddleInitial, m_add.txtLastName, m_add.txtInitials,
                           m_add.txtEmail, m_add.txtExtension})
        box->clear();
    // New users default to partial level, with the password box unchecked unless the database
    // setting decides it.
    m_add.cboAdmin->setCurrentText(levelText(kAdminPartial));
    applyPasswordSetting(m_add.chkEnablePassword, false);
}

// Ignored during loadSelectedUser, so loading never enables Apply.
void frmEditUser::changed() {
    if (!m_bolLoading)
        cmdSave->setEnabled(true);
}

// Example: with "Ann" loaded, typing "Anne" marks the first name and deleting the "e" clears the
// mark again, though Apply stays enabled.
void frmEditUser::namesChanged() {
    // Typing the loaded name back is no change of it.
    m_marks.bolFirstName = m_edit.txtFirstName->text() != m_strLoadedFirst;
    m_marks.bolLastName = m_edit.txtLastName->text() != m_strLoadedLast;
    changed();
}

// Returns when the text is already in capitals, which ends the recursion set off by setText
// emitting textChanged again; the cursor is restored because setText moves it to the end.
void frmEditUser::initialsChanged(QLineEdit* box) {
    const QString upper = box->text().toUpper();
    if (upper == box->text())
        return;
    const int cursor = box->cursorPosition();
    box->setText(upper);
    box->setCursorPosition(cursor);
}

// Both password buttons follow the Edit page's password box.
void frmEditUser::chkEnablePasswordEdit_Click() {
    const bool on = m_edit.chkEnablePassword->isChecked();
    cmdClearPassword->setEnabled(on);
    cmdSetPassword->setEnabled(on);
}

// An unlisted level text reads as kAdminNone; the password box becomes 1 or 0.
NewUser frmEditUser::readFields(const Fields& fields) {
    NewUser user;
    user.strFirstName = fields.txtFirstName->text();
    user.strMiddleInitial = fields.txtMiddleInitial->text();
    user.strLastName = fields.txtLastName->text();
    user.strInitials = fields.txtInitials->text();
    user.strExtension = fields.txtExtension->text();
    user.strEmail = fields.txtEmail->text();
    user.lngAdmin = levelOf(fields.cboAdmin);
    user.lngEnablePassword = fields.chkEnablePassword->isChecked() ? 1 : 0;
    return user;
}

// True when refuseUserNames reports any field other than NameField::None; callers then stop
// without a message of their own.
bool frmEditUser::namesRefused(const NewUser& user) {
    return refuseUserNames(user.strFirstName, user.strLastName,
                           {QStringLiteral("Invalid First Name"), QStringLiteral("Invalid Last Name"), false}) !=
           NameField::None;
}

// The refresh pass can close this window; QPointer detects the deletion, and false tells the
// caller to touch no member. Otherwise the users recordset is requeried before the list is rebuilt
// from it.
bool frmEditUser::reloadAfterChange() {
    QPointer<frmEditUser> self(this);
    runRefreshPass();
    if (!self)
        return false;
    trapped("reloadAfterChange", [] { grsUsersByGroup.requery(); });
    loadUserList();
    return true;
}

// With unsaved edits, the combo is set back to the loaded user so the prompt names and saves that
// user; a result of 2 leaves it there. Example: editing user 5 and choosing 9, answering No
// reloads 5, then selects and loads 9.
void frmEditUser::cboUserEdit_Click() {
    if (cmdSave->isEnabled()) {
        const qint32 chosen = selectedUserID();
        selectUser(m_lngLoadedID);
        const int result = saveUserChanges(true);
        if (result != 6 && result != 7)
            return;
        selectUser(chosen);
    }
    loadSelectedUser();
}

// Returns 6 when saved; 7 when nothing is to save (Apply disabled or no loaded user) or on No; 2
// on Cancel, refused names, a taken name or a failed save.
int frmEditUser::saveUserChanges(bool bolAsk) {
    if (!cmdSave->isEnabled() || m_lngLoadedID < 1)
        return 7;
    // The list still shows the loaded user here, and its text serves both the prompt and the
    // current-name comparison.
    const QString shown = cboUserEdit->currentText();
    if (bolAsk) {
        const BoxResult answer =
            msgBox(QStringLiteral("Do you want to save the changes made to: '") + shown + QStringLiteral("'"),
                   BoxButtons::YesNoCancel, BoxIcon::None);
        if (answer == BoxResult::No) {
            loadSelectedUser();
            return 7;
        }
        if (answer != BoxResult::Yes)
            return 2;
    }
    UserEdits edits = m_marks;
    edits.values = readFields(m_edit);
    if (namesRefused(edits.values))
        return 2;
    // The free-name check runs only when a name changed and the new display name differs from the
    // shown one beyond case, so recasing a user's own name passes.
    if (edits.bolFirstName || edits.bolLastName) {
        const QString display = userDisplayName(edits.values.strFirstName, edits.values.strLastName);
        if (display.compare(shown, Qt::CaseInsensitive) != 0 && !isUserNameFree(display))
            return 2;
    }
    if (saveUserEdits(m_lngLoadedID, edits) != UserChangeOutcome::Done) {
        msgBox(QStringLiteral("The settings could not be updated.") + kTryAgain, BoxButtons::OK, BoxIcon::Exclamation);
        return 2;
    }
    msgBox(QStringLiteral("The user, \"") + shown + QStringLiteral("\" has been updated"));
    cmdSave->setEnabled(false);
    // If the refresh pass closed the window, nothing more is touched.
    if (!reloadAfterChange())
        return 6;
    // Apply reloads the user here; asking callers go on to switch users, add or close.
    if (!bolAsk)
        loadSelectedUser();
    return 6;
}

// Names are checked before pending Edit-page changes are offered for saving; the save's result
// does not stop the add, but the window may be gone after it, hence the QPointer check.
void frmEditUser::cmdAdd_Click() {
    const NewUser user = readFields(m_add);
    if (namesRefused(user))
        return;
    QPointer<frmEditUser> self(this);
    saveUserChanges(true);
    if (!self)
        return;
    const QString display = userDisplayName(user.strFirstName, user.strLastName);
    // Compares the new user's display name with those in use before adding.
    if (!isUserNameFree(display))
        return;
    if (addUserAsAdministrator(user).outcome != AddUserOutcome::Added) {
        msgBox(QStringLiteral("The user could not be added.") + kTryAgain, BoxButtons::OK, BoxIcon::Exclamation);
        return;
    }
    msgBox(QStringLiteral("The user, \"") + display + QStringLiteral("\" has been successfully added."));
    clearAddFields();
    if (reloadAfterChange())
        cmdDone->setFocus();
}

void frmEditUser::cmdDelete_Click() {
    const QString shown = cboUserEdit->currentText();
    if (msgBox(QStringLiteral("Do you really want to delete the user, '") + shown + QStringLiteral("'?"),
               BoxButtons::YesNo, BoxIcon::None) != BoxResult::Yes)
        return;
    // Deletes the loaded user, whose name the prompt showed.
    if (deleteUserAsAdministrator(m_lngLoadedID) != UserChangeOutcome::Done) {
        msgBox(QStringLiteral("The user could not be deleted.") + kTryAgain, BoxButtons::OK, BoxIcon::Exclamation);
        return;
    }
    msgBox(QStringLiteral("The user '") + shown + QStringLiteral("' has been deleted."), BoxButtons::OK,
           BoxIcon::Information);
    // Cleared so a later switch or Done does not offer to save edits of the deleted user; the list
    // rebuild then finds the id missing and empties the boxes.
    m_marks = UserEdits{};
    cmdSave->setEnabled(false);
    if (reloadAfterChange())
        cmdDone->setFocus();
}

void frmEditUser::cmdClearPassword_Click() {
    if (msgBox(QStringLiteral("Are you sure you want to clear the user password for \"") + cboUserEdit->currentText() +
                   QStringLiteral("\"?"),
               BoxButtons::YesNo, BoxIcon::Question) != BoxResult::Yes)
        return;
    // The refresh pass below runs whether or not clearing worked.
    if (clearUserPassword(m_lngLoadedID) == UserChangeOutcome::Done)
        msgBox(QStringLiteral("The password has been cleared."), BoxButtons::OK, BoxIcon::Information);
    else
        msgBox(QStringLiteral("The password could not be cleared."), BoxButtons::OK, BoxIcon::Exclamation);
    runRefreshPass();
}

void frmEditUser::cmdSetPassword_Click() {
    // The password dialog works on the loaded user.
    frmSetPassword::modifyPassword(m_lngLoadedID);
    runRefreshPass();
}

// Closes on 6 or 7; 2 keeps the editor open with its edits.
void frmEditUser::cmdDone_Click() {
    const int result = saveUserChanges(true);
    if (result == 6 || result == 7)
        unloadForm(QDialog::Accepted);
}
