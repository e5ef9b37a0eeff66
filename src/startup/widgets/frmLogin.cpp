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

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

bool g_prompting = false;

} // namespace

frmLogin::frmLogin(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_userName(new QLineEdit(this)),
      m_password(new QLineEdit(this)) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Login"));
    setWindowIcon(QIcon(rainbowPicture()));
    setFixedSize(twips(4380), twips(2100));
    makeLabel(this, "Label1", QStringLiteral("User Name:"), twipsRect(240, 240, 855, 195));
    makeLabel(this, "Label2", QStringLiteral("Password:"), twipsRect(360, 720, 795, 195));
    m_userName->setObjectName(QStringLiteral("txtUserName"));
    m_userName->setGeometry(twipsRect(1200, 180, 2895, 315));
    m_userName->setMaxLength(fieldE9.lngMaxLengthField);
    m_password->setObjectName(QStringLiteral("txtPassword"));
    m_password->setGeometry(twipsRect(1200, 660, 2265, 315));
    m_password->setMaxLength(fieldE15.lngMaxLengthField);
    m_password->setEchoMode(QLineEdit::Password);
    QPushButton* ok = makeButton(this, "cmdOK", QStringLiteral("&OK"), twipsRect(1800, 1260, 1095, 315));
    ok->setDefault(true);
    QPushButton* cancel = makeButton(this, "cmdCancel", QStringLiteral("&Cancel"), twipsRect(3000, 1260, 1095, 315));
    connect(ok, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    forms::add(this, this);
}

frmLogin::~frmLogin() {
    forms::remove(this);
}

void frmLogin::formClose() {
    m_outcome = false;
    done(QDialog::Rejected);
}

bool frmLogin::ask(const QString& userName, const QString& expected) {
    m_userName->setText(userName);
    m_userName->setEnabled(false);
    m_expected = expected;
    m_outcome = false;
    m_tries = 0;
    if (expected.isEmpty())
        return true;
    exec(); // Escape rejects, as Cancel does
    return m_outcome;
}

void frmLogin::cmdOK_Click() {
    ++m_tries;
    // Exactly as typed, against the stored verifier in constant time.
    if (passwordverifier::matches(m_password->text(), m_expected)) {
        m_outcome = true;
        accept();
    } else if (m_tries >= 3) {
        m_outcome = false;
        reject();
    } else {
        msgBox(QStringLiteral("Invalid password."), BoxButtons::OK, BoxIcon::Exclamation);
    }
}

void frmLogin::cmdCancel_Click() {
    m_outcome = false;
    reject();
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
        if (lngEmployeeID != 0 && outcome) {
            gobjMyPreferences.strPassword = expected;
            saveProfile();
        }
    } catch (...) {
        outcome = false;
    }
    g_prompting = false;
    return outcome;
}
