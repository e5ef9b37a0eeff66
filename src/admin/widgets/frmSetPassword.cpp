/*
 * Changes one user's password, or the database password for id 0, after checking the old one
 * against the verifier read from the store at that moment. modifyPassword rejects negative ids and
 * users the session may not change before building the dialog, then run fills the user box,
 * enables the old-password row only when a verifier exists, and blocks in exec. cmdOK_Click checks
 * the entries in order and sets m_result only after storeNewPassword succeeds; every failed check
 * leaves the dialog open for another try.
 */
#include "admin/widgets/frmSetPassword.h"

#include "admin/passwordchange.h"
#include "admin/rights.h"
#include "db/modBrevantixGets.h"
#include "dictionary/fields.h"
#include "platform/boxes.h"
#include "platform/passwordverifier.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/twips.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

// Counted after trimming: "  ab " trims to "ab", length 2, and is refused.
constexpr int kMinimumLength = 3;

QLineEdit* passwordBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEchoMode(QLineEdit::Password);
    // The limit of fieldE15, the stored column the password goes to.
    box->setMaxLength(fieldE15.lngMaxLengthField);
    return box;
}

} // namespace

frmSetPassword::frmSetPassword(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      FormWindow(this), txtUser(new QLineEdit(this)), txtOldPassword(passwordBox(this, "txtOldPassword")),
      txtNewPassword(passwordBox(this, "txtNewPassword")),
      txtConfirmNewPassword(passwordBox(this, "txtConfirmNewPassword")) {
    setObjectName(QStringLiteral("frmSetPassword"));
    setWindowTitle(QStringLiteral("Set/Change Password"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/brevantix.png")));
    txtUser->setObjectName(QStringLiteral("txtUser"));
    // Read-only display of the user's name, limited to fieldE9's length.
    txtUser->setMaxLength(fieldE9.lngMaxLengthField);

    QLabel* instructions =
        makeLabel(this, "lblInstructions",
                  QStringLiteral("Enter the old password, then the new password twice.  While no password is set, "
                                 "only the new password is needed."));
    instructions->setWordWrap(true);
    QLabel* lblUser = makeLabel(this, "lblUser", QStringLiteral("User:"));
    lblOldPassword = makeLabel(this, "lblOldPassword", QStringLiteral("Old Password:"));
    QLabel* lblNew = makeLabel(this, "lblNewPassword", QStringLiteral("New Password:"));
    QLabel* lblConfirm = makeLabel(this, "lblConfirmNewPassword", QStringLiteral("Confirm New Password:"));
    lblUser->setEnabled(false);
    txtUser->setEnabled(false);
    QPushButton* ok = makeButton(this, "cmdOK", QStringLiteral("&OK"));
    ok->setDefault(true);
    QPushButton* cancel = makeButton(this, "cmdCancel", QStringLiteral("&Cancel"));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(twips(240), twips(180), twips(240), twips(180));
    layout->setVerticalSpacing(twips(120));
    layout->addWidget(instructions, 0, 0, 1, 2);
    const QList<std::pair<QLabel*, QLineEdit*>> rows = {{lblUser, txtUser},
                                                        {lblOldPassword, txtOldPassword},
                                                        {lblNew, txtNewPassword},
                                                        {lblConfirm, txtConfirmNewPassword}};
    for (int i = 0; i < rows.size(); ++i) {
        layout->addWidget(rows[i].first, i + 1, 0);
        layout->addWidget(rows[i].second, i + 1, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {ok, cancel}) {
        button->setMinimumSize(twipsSize(1095, 375));
        buttons->addWidget(button);
    }
    // The empty row between the last box and the buttons takes all extra height, keeping the
    // buttons at the bottom.
    layout->setRowStretch(5, 1);
    layout->addLayout(buttons, 6, 0, 1, 2);
    resize(twipsSize(4500, 4200).expandedTo(sizeHint()));
    setFixedSize(size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(ok, &QPushButton::clicked, this, &frmSetPassword::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &frmSetPassword::reject);
    loadForm();
}

void frmSetPassword::reject() {
    unloadForm(QDialog::Rejected);
}

bool frmSetPassword::modifyPassword(qint32 lngID) {
    if (lngID < 0 || !mayChangePassword(lngID))
        return false;
    frmSetPassword dialog;
    return dialog.run(lngID);
}

bool frmSetPassword::run(qint32 lngID) {
    m_lngID = lngID;
    m_result = false;
    txtUser->setText(getUserName(lngID));
    // Read anew from the store, not from the session's cached rows, so the old-password row
    // reflects a password set elsewhere meanwhile.
    const bool hasPassword = !freshPasswordVerifier(lngID).isEmpty();
    lblOldPassword->setEnabled(hasPassword);
    txtOldPassword->setEnabled(hasPassword);
    setWindowModality(Qt::ApplicationModal);
    exec();
    return m_result;
}

void frmSetPassword::cmdOK_Click() {
    const QString strNew = txtNewPassword->text();
    // Compared untrimmed, so "abc" and "abc " count as different.
    if (strNew != txtConfirmNewPassword->text()) {
        msgBox(QStringLiteral("The new password and confirmed new password do not match."));
        txtNewPassword->setFocus();
        return;
    }
    // The trimmed text is both length-checked and stored, so surrounding spaces never become part
    // of the password.
    const QString trimmed = strNew.trimmed();
    if (trimmed.size() < kMinimumLength) {
        msgBox(QStringLiteral("The new password must be at least ") + QString::number(kMinimumLength) +
               QStringLiteral(" characters."));
        txtNewPassword->setFocus();
        return;
    }
    // The stored password as it is now, not as this client last read it.
    if (!passwordverifier::matches(txtOldPassword->text(), freshPasswordVerifier(m_lngID))) {
        msgBox(QStringLiteral("Invalid password."), BoxButtons::OK, BoxIcon::Exclamation);
        return;
    }
    // On failure the dialog stays open with the entries intact, and m_result stays false.
    if (!storeNewPassword(m_lngID, trimmed)) {
        msgBox(QStringLiteral("The password could not be updated."), BoxButtons::OK, BoxIcon::Exclamation);
        m_result = false;
        return;
    }
    msgBox(QStringLiteral("The password has been updated successfully."), BoxButtons::OK, BoxIcon::Exclamation);
    m_result = true;
    unloadForm(QDialog::Accepted);
}
