#pragma once

#include "toolkit/widgets/formwindow.h"

#include <QDialog>

class QLineEdit;

// The password dialog: shows the user's name and asks for the password, three
// tries at most.
class frmLogin : public QDialog, public FormWindow {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

    // Closed by the program: as Cancel.
    void formClose() override;
    // Escape: as Cancel.
    void reject() override;

    // Asks the password of a user (0: "<SYSTEM>", whose password is the database
    // password). True when it was confirmed, or at once when the user has none;
    // false after a cancel, the third wrong password, a failure, or when a
    // password dialog is already open (that one is left as it is). A confirmed
    // employee password is remembered and the profile saved.
    static bool loginPrompt(qint32 lngEmployeeID);

private:
    // Shows the dialog modally for the name and the stored verifier; the outcome.
    bool ask(const QString& userName, const QString& expected);
    void cmdOK_Click();
    void cmdCancel_Click();

    QLineEdit* m_userName;
    QLineEdit* m_password;
    QString m_expected;
    bool m_outcome = false;
    qint32 m_tries = 0;
};
