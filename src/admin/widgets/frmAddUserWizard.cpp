/*
 * Walks a full administrator, or the first user of the database, through adding a user on four
 * pages held in one stacked widget. m_intStep, from 1 to 4, picks the page to show and enable, and
 * setWizardButtons sets Back, Next and Finish for that step. offerKinds must run before the wizard
 * is shown, because it stores the rights that Finish hands to createUser and limits the user types
 * on offer. Next checks the names on step 2. Finish checks the display name again, builds a
 * NewUser from the boxes and the member list, and reports the outcome.
 */
#include "admin/widgets/frmAddUserWizard.h"

#include "admin/rights.h"
#include "admin/usernames.h"
#include "db/globalrecordsets.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "platform/boxes.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/twips.h"
#include "toolkit/widgets/wizardbuttons.h"
#include "util/trap.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The group every new user belongs to: loadGroupLists puts it in the member list and
// cmdRemove_Click refuses to take it out.
const QString kAll = QStringLiteral("All");
// Appended to the failure messages that Finish shows.
const QString kTryAgain =
    QStringLiteral("  Please try again.  If the problem persists, please contact your Network Administrator.");

QLabel* wrappedLabel(QWidget* parent, const char* name, const QString& text) {
    QLabel* label = makeLabel(parent, name, text);
    label->setWordWrap(true);
    return label;
}

// Moves the selected entry to the end of the other list; the selection stays at the same place.
void moveSelected(QListWidget* from, QListWidget* to) {
    // Callers check for a current item first. With three rows and row 2 moved, two rows remain and
    // row 1 becomes current.
    const int row = from->currentRow();
    to->addItem(from->takeItem(row));
    if (from->count() > 0)
        from->setCurrentRow(qMin(row, from->count() - 1));
}

} // namespace

// Beside CustomizeWindowHint only the title hint is asked for, so no close, minimise or maximise
// button is requested.
frmAddUserWizard::frmAddUserWizard(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      FormWindow(this), m_pages(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("frmAddUserWizard"));
    setWindowTitle(QStringLiteral("Add User Wizard"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/brevantix.png")));
    // The pages are added in step order, so page n sits at stack index n - 1, which showStep
    // relies on.
    buildKindPage();
    buildInformationPage();
    buildGroupsPage();
    buildFinishedPage();

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    cmdCancel = makeButton(this, "cmdCancel", QStringLiteral("&Cancel"));
    cmdBack = makeButton(this, "cmdBack", QStringLiteral("<< &Back"));
    cmdNext = makeButton(this, "cmdNext", QStringLiteral("&Next >>"));
    cmdFinish = makeButton(this, "cmdFinish", QStringLiteral("&Finish"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdCancel, cmdBack, cmdNext, cmdFinish}) {
        button->setMinimumSize(twipsSize(1215, 375));
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(180), twips(180), twips(180), twips(120));
    layout->addWidget(m_pages, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);
    // The window is at least the twips size or its size hint, whichever is larger. It is then
    // fixed at that size and centred on the primary screen.
    resize(twipsSize(5600, 4665).expandedTo(sizeHint()));
    setFixedSize(size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(cmdCancel, &QPushButton::clicked, this, &frmAddUserWizard::cmdCancel_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmAddUserWizard::cmdBack_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmAddUserWizard::cmdNext_Click);
    connect(cmdFinish, &QPushButton::clicked, this, &frmAddUserWizard::cmdFinish_Click);

    // Next is the default button, so Enter moves on. The wizard starts at step 1 with Back and
    // Finish off.
    cmdNext->setDefault(true);
    m_intStep = 1;
    cmdBack->setEnabled(false);
    cmdFinish->setEnabled(false);
    loadGroupLists();
    showStep();
    loadForm();
}

// Each page opens with a bold, wrapped heading. Adding the page to the stack here fixes its index
// by call order.
QWidget* frmAddUserWizard::makePage(const char* name, const QString& heading) {
    auto* page = new QWidget(m_pages);
    page->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignTop);
    QLabel* title = wrappedLabel(page, "lblHeading", heading);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    layout->addSpacing(twips(120));
    m_pages->addWidget(page);
    return page;
}

void frmAddUserWizard::buildKindPage() {
    QWidget* page = makePage("pctStep1", QStringLiteral("Step 1:  Select Type of User"));
    // Each option's description labels go into their own list, so that offerKinds enables or
    // disables them together with the button.
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    const auto option = [&](const char* name, QList<QLabel*>& lines, const QStringList& texts) {
        auto* button = new QRadioButton(page);
        button->setObjectName(QString::fromLatin1(name));
        layout->addWidget(button);
        for (const QString& text : texts) {
            QLabel* label = wrappedLabel(page, "lblDescription", text);
            label->setIndent(twips(360));
            layout->addWidget(label);
            lines.append(label);
        }
        layout->addSpacing(twips(120));
        return button;
    };
    const QString anyStatus = QStringLiteral("- Can modify any user's status.");
    optStandard = option("optStandard", m_standardLines, {QStringLiteral("- Can only modify own status.")});
    optPartial = option("optPartial", m_partialLines, {anyStatus});
    optFull =
        option("optFull", m_fullLines,
               {anyStatus, QStringLiteral("- Has access to all Brevantix database, user, and feature controls.")});
}

void frmAddUserWizard::buildInformationPage() {
    QWidget* page = makePage("pctStep2", QStringLiteral("Step 2:  Enter User Information"));
    auto* grid = new QGridLayout;
    // Each call appends a label and its box as a new grid row, in call order. A length of 0, as
    // for the e-mail box, keeps the line edit's own limit.
    const auto box = [&](const char* name, const char* labelName, const QString& caption, int maxLength) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QString::fromLatin1(name));
        if (maxLength > 0)
            edit->setMaxLength(maxLength);
        const int row = grid->rowCount();
        grid->addWidget(makeLabel(page, labelName, caption), row, 0);
        grid->addWidget(edit, row, 1);
        return edit;
    };
    txtFirstName = box("txtFirstName", "lblFirstName", QStringLiteral("* First Name:"), fieldE7.lngMaxLengthField);
    txtMiddleInitial =
        box("txtMiddleInitial", "lblMiddleInitial", QStringLiteral("Middle Initial:"), fieldE12.lngMaxLengthField);
    txtLastName = box("txtLastName", "lblLastName", QStringLiteral("* Last Name:"), fieldE10.lngMaxLengthField);
    txtInitials = box("txtInitials", "lblInitials", QStringLiteral("Initials:"), fieldE8.lngMaxLengthField);
    txtEmail = box("txtEmail", "lblEmail", QStringLiteral("E-mail Address:"), 0);
    txtExtension =
        box("txtExtension", "lblExtension", QStringLiteral("Telephone Extension:"), fieldE5.lngMaxLengthField);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(grid);
    page->layout()->addWidget(makeLabel(page, "lblRequired", QStringLiteral("* Required fields")));
    // Editing any name part rewrites the Initials box and replaces whatever was typed there.
    for (QLineEdit* name : {txtFirstName, txtMiddleInitial, txtLastName})
        connect(name, &QLineEdit::textChanged, this, &frmAddUserWizard::updateInitials);
    connect(txtInitials, &QLineEdit::textChanged, this, &frmAddUserWizard::capitaliseInitials);
}

void frmAddUserWizard::buildGroupsPage() {
    QWidget* page = makePage("pctStep3", QStringLiteral("Step 3:  Set Group Memberships"));
    lstAvailableGroups = new QListWidget(page);
    lstAvailableGroups->setObjectName(QStringLiteral("lstAvailableGroups"));
    lstMemberOf = new QListWidget(page);
    lstMemberOf->setObjectName(QStringLiteral("lstMemberOf"));
    QPushButton* add = makeButton(page, "cmdAdd", QStringLiteral(">>>"));
    QPushButton* remove = makeButton(page, "cmdRemove", QStringLiteral("<<<"));
    for (QPushButton* button : {add, remove})
        button->setAutoDefault(false);
    auto* grid = new QGridLayout;
    grid->addWidget(makeLabel(page, "lblAvailableGroups", QStringLiteral("Available Groups:")), 0, 0);
    grid->addWidget(makeLabel(page, "lblMemberOf", QStringLiteral("Make Member Of:")), 0, 2);
    grid->addWidget(lstAvailableGroups, 1, 0);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(add);
    middle->addWidget(remove);
    middle->addStretch();
    grid->addLayout(middle, 1, 1);
    grid->addWidget(lstMemberOf, 1, 2);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(grid);
    connect(add, &QPushButton::clicked, this, &frmAddUserWizard::cmdAdd_Click);
    connect(remove, &QPushButton::clicked, this, &frmAddUserWizard::cmdRemove_Click);
}

void frmAddUserWizard::buildFinishedPage() {
    QWidget* page = makePage("pctStep4", QStringLiteral("Finished!"));
    const QStringList texts = {
        QStringLiteral("Changes to this user can be made using the \"Edit User...\" and \"Global Groups...\" menu "
                       "option under the \"Admin Controls\" menu header."),
        QStringLiteral("Only a user with \"Full\" admin privledges has access to the \"Admin Controls\" menu header."),
        QStringLiteral("Click on \"Finish\" to add this user to the database."),
    };
    for (const QString& text : texts) {
        page->layout()->addWidget(wrappedLabel(page, "lblFinished", text));
        static_cast<QVBoxLayout*>(page->layout())->addSpacing(twips(120));
    }
}

void frmAddUserWizard::offerKinds(AddUserRights rights) {
    // m_rights is what Finish passes to createUser, so it must be set before Finish runs.
    m_rights = rights;
    const qint32 highest = highestGrantableLevel(rights);
    const bool required = rights == AddUserRights::FirstUser;
    optFull->setText(required ? QStringLiteral("Full Administrator User (required)")
                              : QStringLiteral("Full Administrator User"));
    optPartial->setText(highest == kAdminFull && !required ? QStringLiteral("Partial Administrator User  (recommended)")
                                                           : QStringLiteral("Partial Administrator User"));
    optStandard->setText(QStringLiteral("Standard User"));
    const auto enable = [](QRadioButton* option, const QList<QLabel*>& lines, bool on) {
        option->setEnabled(on);
        for (QLabel* line : lines)
            line->setEnabled(on);
    };
    // With FirstUser only Full is enabled, and it is checked. Otherwise Full and Partial need a
    // highest grantable level of kAdminFull; Partial is then checked and marked recommended. Below
    // that level only Standard is enabled, and it is checked.
    enable(optFull, m_fullLines, highest == kAdminFull);
    enable(optPartial, m_partialLines, highest == kAdminFull && !required);
    enable(optStandard, m_standardLines, !required);
    (required ? optFull : highest == kAdminFull ? optPartial : optStandard)->setChecked(true);
}

void frmAddUserWizard::normalWizard(AddUserRights rights) {
    frmAddUserWizard wizard;
    // FirstUser is never passed on from here; only requiredWizard offers the first-user case.
    wizard.offerKinds(rights == AddUserRights::FirstUser ? AddUserRights::Session : rights);
    wizard.setWindowModality(Qt::ApplicationModal);
    wizard.exec();
}

void frmAddUserWizard::requiredWizard() {
    frmAddUserWizard wizard;
    wizard.offerKinds(AddUserRights::FirstUser);
    // The notice is shown before the wizard opens.
    msgBox(QStringLiteral("The first user set up in the database must have full administrative privileges in order "
                          "to make changes for future user setups."),
           BoxButtons::OK, BoxIcon::Information);
    wizard.setWindowModality(Qt::ApplicationModal);
    wizard.exec();
}

void frmAddUserWizard::loadGroupLists() {
    lstAvailableGroups->clear();
    lstMemberOf->clear();
    trapped("loadGroupLists", [this] {
        Recordset groups = grsGroupNames.clone();
        // Only group rows whose G3 is 0 are listed.
        groups.setFilter(filterNumber(fieldG3, 0));
        for (; !groups.eof(); groups.moveNext())
            lstAvailableGroups->addItem(decodeFromDB(groups.field(fieldG2.strName), fieldG2.lngID).toString());
    });
    // "All" is moved into the member list when it is present. A failed query leaves the lists with
    // whatever was filled before the failure.
    const QList<QListWidgetItem*> all = lstAvailableGroups->findItems(kAll, Qt::MatchExactly);
    if (!all.isEmpty())
        lstMemberOf->addItem(lstAvailableGroups->takeItem(lstAvailableGroups->row(all.first())));
}

void frmAddUserWizard::showStep() {
    for (int i = 0; i < m_pages->count(); ++i)
        m_pages->widget(i)->setEnabled(i + 1 == m_intStep);
    m_pages->setCurrentIndex(m_intStep - 1);
    if (m_intStep == 2)
        txtFirstName->setFocus();
    else if (m_intStep == 3)
        lstAvailableGroups->setFocus();
    else if (m_intStep == 4)
        cmdFinish->setFocus();
}

bool frmAddUserWizard::namesPass() {
    const NameField refused =
        refuseUserNames(txtFirstName->text(), txtLastName->text(),
                        {QStringLiteral("Please enter a first name."), QStringLiteral("Please enter a last name.")});
    // isUserNameFree runs only when both names pass refuseUserNames.
    if (refused == NameField::None && isUserNameFree(userDisplayName(txtFirstName->text(), txtLastName->text())))
        return true;
    (refused == NameField::LastName ? txtLastName : txtFirstName)->setFocus();
    return false;
}

qint32 frmAddUserWizard::chosenLevel() const {
    if (optFull->isChecked())
        return kAdminFull;
    // When neither Full nor Partial is checked, the result is the standard level.
    return optPartial->isChecked() ? kAdminPartial : kAdminNone;
}

void frmAddUserWizard::updateInitials() {
    txtInitials->setText(userInitials(txtFirstName->text(), txtMiddleInitial->text(), txtLastName->text()));
}

void frmAddUserWizard::capitaliseInitials() {
    const QString upper = txtInitials->text().toUpper();
    // Setting the text inside textChanged raises the signal again, but by then the text is upper
    // case and nothing more happens. The cursor is put back because setText moves it to the end.
    if (upper != txtInitials->text()) {
        const int cursor = txtInitials->cursorPosition();
        txtInitials->setText(upper);
        txtInitials->setCursorPosition(cursor);
    }
}

void frmAddUserWizard::cmdNext_Click() {
    // Step 2 is the only step checked before moving on.
    if (m_intStep == 2 && !namesPass())
        return;
    ++m_intStep;
    setWizardButtons(m_intStep, 4, cmdBack, cmdNext, cmdFinish);
    showStep();
}

void frmAddUserWizard::cmdBack_Click() {
    --m_intStep;
    setWizardButtons(m_intStep, 4, cmdBack, cmdNext, cmdFinish);
    showStep();
}

void frmAddUserWizard::cmdAdd_Click() {
    // A current item is needed, because moveSelected takes the entry by its row.
    if (!lstAvailableGroups->currentItem()) {
        msgBox(QStringLiteral("Please select a group to add."), BoxButtons::OK, BoxIcon::Critical);
        return;
    }
    moveSelected(lstAvailableGroups, lstMemberOf);
}

void frmAddUserWizard::cmdRemove_Click() {
    const QListWidgetItem* item = lstMemberOf->currentItem();
    if (!item) {
        msgBox(QStringLiteral("Please select a group to remove."), BoxButtons::OK, BoxIcon::Critical);
        return;
    }
    if (item->text() == kAll) {
        msgBox(QStringLiteral("The group '") + kAll + QStringLiteral("' cannot be removed."), BoxButtons::OK,
               BoxIcon::Exclamation);
        return;
    }
    moveSelected(lstMemberOf, lstAvailableGroups);
}

void frmAddUserWizard::cmdFinish_Click() {
    const QString display = userDisplayName(txtFirstName->text(), txtLastName->text());
    // The name is checked again against a fresh requery of the user list, since it may have been
    // taken after step 2.
    if (!isUserNameFree(display, QStringLiteral(".  You need to go back and change the name")))
        return;
    NewUser user;
    user.strFirstName = txtFirstName->text();
    user.strMiddleInitial = txtMiddleInitial->text();
    user.strLastName = txtLastName->text();
    user.strInitials = txtInitials->text();
    user.strExtension = txtExtension->text();
    user.strEmail = txtEmail->text();
    user.lngAdmin = chosenLevel();
    // The password switch starts from E4's default, or 0 when E4 has none.
    user.lngEnablePassword = fieldE4.varDefaultValue.toInt32().value_or(0);
    for (int i = 0; i < lstMemberOf->count(); ++i)
        user.groups.append(lstMemberOf->item(i)->text());

    AddUserResult result = createUser(user, m_rights);
    if (result.outcome == AddUserOutcome::NotFirstUser) {
        // Another workstation made the first user meanwhile: the session's rights decide from now on.
        offerKinds(AddUserRights::Session);
        // offerKinds has set m_rights to Session, and the second try runs only when the chosen
        // level is within what Session may grant.
        if (user.lngAdmin <= highestGrantableLevel(m_rights))
            result = createUser(user, m_rights);
        else
            result.outcome = AddUserOutcome::NotAllowed;
    }
    switch (result.outcome) {
    case AddUserOutcome::Added:
        break;
    case AddUserOutcome::NotFirstUser:
    case AddUserOutcome::NotAllowed:
        msgBox(QStringLiteral("You may not add this type of user.  Please select another type of user."),
               BoxButtons::OK, BoxIcon::Exclamation);
        // A type that may not be added sends the user back to step 1 with the choices offered
        // anew. The wizard steps back one page at a time so the buttons follow each step.
        offerKinds(m_rights);
        while (m_intStep > 1)
            cmdBack_Click();
        return;
    // Either failed insert keeps the wizard on step 4, so Finish can be pressed again.
    case AddUserOutcome::InsertFailed:
        msgBox(QStringLiteral("The user could not be added.") + kTryAgain, BoxButtons::OK, BoxIcon::Exclamation);
        return;
    case AddUserOutcome::GroupsFailed:
        msgBox(QStringLiteral("The user could not be added to the groups.") + kTryAgain, BoxButtons::OK,
               BoxIcon::Exclamation);
        return;
    }
    msgBox(QStringLiteral("The user, \"") + display + QStringLiteral("\" has been successfully added."));
    // The shared user list is requeried so the lists built from it show the new user; then the
    // wizard closes as accepted.
    trapped("cmdFinish_Click", [] { grsUsersByGroup.requery(); });
    unloadForm(QDialog::Accepted);
}

void frmAddUserWizard::cmdCancel_Click() {
    // The wizard closes only after Yes; No leaves it on the current step.
    if (msgBox(QStringLiteral("Are you sure you wish to cancel the wizard without finishing?"), BoxButtons::YesNo,
               BoxIcon::Question) == BoxResult::Yes)
        unloadForm(QDialog::Rejected);
}

// Escape and every other route to reject ask the same question instead of closing at once.
void frmAddUserWizard::reject() {
    cmdCancel_Click();
}
