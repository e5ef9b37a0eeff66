/*
 * Asks and checks one user's password in a modal dialog. loginPrompt refuses to nest by way of a
 * file-level flag, fetches the user's name and stored verifier, and passes them to ask. ask fills
 * the read-only name box, resets the outcome and the try count, and runs the dialog unless the
 * verifier is empty. OK compares the typed text with the verifier and then accepts, gives up on
 * the third miss, or warns. Cancel, Escape and a close by the program all end in cmdCancel_Click,
 * so each of those leaves m_outcome false.
 */
#include "startup/widgets/frmLogin.h"

#include "db/modBrevantixGets.h"
#include "dictionary/fields.h"
#include "platform/boxes.h"
#include "platform/passwordverifier.h"
#include "session/classMyPreferences.h"
#include "startup/profile.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/rainbow.h"
#include "toolkit/widgets/twips.h"
#include "util/trap.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Set only while loginPrompt runs, so a second call made while its dialog is open returns false at
// once instead of opening another.
bool g_prompting = false;

} // namespace

frmLogin::frmLogin(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FormWindow(this),
      m_userName(new QLineEdit(this)), m_password(new QLineEdit(this)) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Login"));
    setWindowIcon(QIcon(rainbowPicture()));
    m_userName->setObjectName(QStringLiteral("txtUserName"));
    // Each box takes no more characters than the dictionary field for the name or the password
    // allows.
    m_userName->setMaxLength(fieldE9.lngMaxLengthField);
    m_userName->setMinimumWidth(twips(2895));
    m_password->setObjectName(QStringLiteral("txtPassword"));
    m_password->setMaxLength(fieldE15.lngMaxLengthField);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setFixedWidth(twips(2265));
    QPushButton* ok = makeButton(this, "cmdOK", QStringLiteral("&OK"));
    ok->setDefault(true);
    QPushButton* cancel = makeButton(this, "cmdCancel", QStringLiteral("&Cancel"));

    // The captions stand right-aligned before their boxes and take the width their text needs; the window
    // grows beyond its usual size only where the fonts need it.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(twips(240), twips(180), twips(285), twips(180));
    layout->setHorizontalSpacing(twips(105));
    layout->setVerticalSpacing(twips(165));
    const auto caption = [this](const char* name, const QString& text) {
        QLabel* label = makeLabel(this, name, text);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    layout->addWidget(caption("Label1", QStringLiteral("User Name:")), 0, 0);
    layout->addWidget(m_userName, 0, 1);
    layout->addWidget(caption("Label2", QStringLiteral("Password:")), 1, 0);
    layout->addWidget(m_password, 1, 1, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(twips(105));
    buttons->addStretch();
    for (QPushButton* button : {ok, cancel}) {
        button->setMinimumSize(twipsSize(1095, 315));
        buttons->addWidget(button);
    }
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->setRowStretch(3, 1);
    // The layout's natural size, never smaller than the usual twips size, and fixed so the window
    // cannot be resized.
    setFixedSize(sizeHint().expandedTo(twipsSize(4380, 2100)));

    connect(ok, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    loadForm();
}

void frmLogin::formClose() {
    cmdCancel_Click();
}

void frmLogin::reject() {
    cmdCancel_Click();
}

bool frmLogin::ask(const QString& userName, const QString& expected) {
    m_userName->setText(userName);
    // Only the password is typed; the name is shown but cannot be changed.
    m_userName->setEnabled(false);
    m_expected = expected;
    // Reset on every call, so each ask starts with no tries and a false outcome.
    m_outcome = false;
    m_tries = 0;
    // An empty verifier means the user has no password, so the answer is yes without showing the
    // dialog.
    if (expected.isEmpty())
        return true;
    exec(); // Escape rejects, as Cancel does
    return m_outcome;
}

void frmLogin::cmdOK_Click() {
    // Counted before the check. Wrong entries bring the count to 1, 2 and then 3; at 3 the dialog
    // closes as a cancel instead of warning, so at most two warnings appear.
    ++m_tries;
    // Exactly as typed, against the stored verifier in constant time.
    if (passwordverifier::matches(m_password->text(), m_expected)) {
        m_outcome = true;
        unloadForm(QDialog::Accepted);
    } else if (m_tries >= 3) {
        cmdCancel_Click();
    } else {
        msgBox(QStringLiteral("Invalid password."), BoxButtons::OK, BoxIcon::Exclamation);
    }
}

void frmLogin::cmdCancel_Click() {
    m_outcome = false;
    unloadForm(QDialog::Rejected);
}

bool frmLogin::loginPrompt(qint32 lngEmployeeID) {
    // A prompt asked while one is open (the refresh timer runs on under the
    // dialog) never stacks.
    if (g_prompting)
        return false;
    g_prompting = true;
    bool outcome = false;
    try {
        // Id 0 is "<SYSTEM>", whose password is the database password.
        const QString expected = getUserPasswordVerifier(lngEmployeeID);
        frmLogin dialog;
        outcome = dialog.ask(getUserName(lngEmployeeID), expected);
        // Id 0 is never stored in the preferences, and an unconfirmed password leaves them
        // unchanged.
        if (lngEmployeeID != 0 && outcome) {
            // What is remembered is the stored verifier, not the text that was typed.
            gobjMyPreferences.strPassword = expected;
            saveProfile();
        }
    } catch (...) {
        // Any exception from the lookups or the dialog is traced and counts as not confirmed.
        // Because the catch swallows it, the flag below is still cleared.
        traceFailure("frmLogin::loginPrompt");
        outcome = false;
    }
    g_prompting = false;
    return outcome;
}
