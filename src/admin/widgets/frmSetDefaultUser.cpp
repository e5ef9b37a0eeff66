/*
 * Lets the person at this workstation pick the user it runs as, from a list rebuilt from the users
 * recordset, and hands the chosen name back through setDefaultUser. The list always starts with
 * "<select user>", then "<NO USER>" when the session allows it, then the listed users; OK stays
 * disabled while "<select user>" is selected. cboNames_Click keeps m_strChosen and OK's state in
 * step with the list, so every path that reloads or reselects the list calls it afterwards. Cancel
 * and Escape both ask for confirmation and clear the choice before closing.
 */
#include "admin/widgets/frmSetDefaultUser.h"

#include "admin/usernames.h"
#include "admin/widgets/frmAddUserWizard.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "platform/boxes.h"
#include "session/classDBAdmin.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/twips.h"
#include "util/trap.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString kSelectUser = QStringLiteral("<select user>");
const QString kNoUser = QStringLiteral("<NO USER>");

} // namespace

frmSetDefaultUser::frmSetDefaultUser(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      FormWindow(this), cboNames(new QComboBox(this)),
      cmdAddUser(makeButton(this, "cmdAddUser", QStringLiteral("&Add New User"))),
      cmdOK(makeButton(this, "cmdOK", QStringLiteral("&OK"))) {
    setObjectName(QStringLiteral("frmSetDefaultUser"));
    setWindowTitle(QStringLiteral("Set Default User"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/brevantix.png")));
    cboNames->setObjectName(QStringLiteral("cboNames"));
    cboNames->setEditable(false);
    QPushButton* cancel = makeButton(this, "cmdCancel", QStringLiteral("&Cancel"));
    cmdOK->setDefault(true);
    cmdAddUser->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(180), twips(180), twips(180), twips(180));
    layout->addWidget(makeLabel(this, "lblPrompt", QStringLiteral("Select the default user for this computer:")));
    layout->addWidget(cboNames);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAddUser);
    buttons->addStretch();
    for (QPushButton* button : {cmdOK, cancel}) {
        button->setMinimumSize(twipsSize(975, 375));
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // At least the layout's own size hint, then fixed, so a larger font still fits every control.
    resize(twipsSize(3750, 2505).expandedTo(sizeHint()));
    setFixedSize(size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(cboNames, &QComboBox::activated, this, &frmSetDefaultUser::cboNames_Click);
    connect(cmdOK, &QPushButton::clicked, this, [this] { unloadForm(QDialog::Accepted); });
    connect(cancel, &QPushButton::clicked, this, &frmSetDefaultUser::cmdCancel_Click);
    connect(cmdAddUser, &QPushButton::clicked, this, &frmSetDefaultUser::cmdAddUser_Click);
    // Blocked signals mean loading selects "<select user>" without running the handler, so it is
    // called once by hand to disable OK.
    loadUserCombo();
    cboNames_Click();
    loadForm();
}

void frmSetDefaultUser::loadUserCombo() {
    // Clearing and refilling would otherwise emit index changes in the middle of the rebuild.
    const QSignalBlocker blocker(cboNames);
    cboNames->clear();
    cboNames->addItem(kSelectUser);
    if (gobjDBAdmin.bolNoUserEnabled)
        cboNames->addItem(kNoUser);
    // Users added since the last refresh pass, here or elsewhere, are listed too.
    trapped("loadUserCombo", [] { grsUsersByGroup.requery(); });
    for (const qint32 id : listedUserIDs())
        cboNames->addItem(getUserName(id));
    cboNames->setCurrentIndex(0);
}

void frmSetDefaultUser::cboNames_Click() {
    m_strChosen = cboNames->currentText();
    cmdOK->setEnabled(m_strChosen != kSelectUser);
}

void frmSetDefaultUser::formRefresh() {
    const QString selected = cboNames->currentText();
    loadUserCombo();
    // A selected user who has disappeared gives -1, which qMax turns into index 0, "<select
    // user>", so OK is disabled again.
    const int index = cboNames->findText(selected, Qt::MatchExactly);
    {
        const QSignalBlocker blocker(cboNames);
        cboNames->setCurrentIndex(qMax(index, 0));
    }
    cboNames_Click();
}

void frmSetDefaultUser::cmdAddUser_Click() {
    // Adding here is open to whoever sits at the workstation, so it gives standard users only.
    const QPointer<frmSetDefaultUser> self(this);
    frmAddUserWizard::normalWizard(AddUserRights::StandardOnly);
    if (!self)
        return;
    // The reload selects "<select user>" again, so the new user must be picked before OK.
    loadUserCombo();
    cboNames_Click();
}

void frmSetDefaultUser::cmdCancel_Click() {
    if (msgBox(QStringLiteral("Are you sure you want to cancel without selecting a default user?"), BoxButtons::YesNo,
               BoxIcon::Question) != BoxResult::Yes)
        return;
    // Cleared so that setDefaultUser returns empty after a confirmed cancel, whatever was selected
    // before.
    m_strChosen.clear();
    unloadForm(QDialog::Rejected);
}

void frmSetDefaultUser::reject() {
    cmdCancel_Click();
}

QString frmSetDefaultUser::setDefaultUser(bool bolAllowAdd) {
    return trapped("setDefaultUser", QString(), [&] {
        frmSetDefaultUser picker;
        picker.cmdAddUser->setEnabled(bolAllowAdd);
        picker.setWindowModality(Qt::ApplicationModal);
        picker.exec();
        const QString chosen = picker.chosenName();
        // Any name for which getUserID returns -3 yields an empty result; a failure inside trapped
        // also yields an empty string.
        return getUserID(chosen) == -3 ? QString() : chosen;
    });
}
