#pragma once

#include "toolkit/widgets/formwindow.h"

#include <QDialog>

class QLabel;
class QLineEdit;

// The password dialog: sets one user's password, or for id 0 the database password. Modal; closes only
// through its buttons.
class frmSetPassword : public QDialog, public FormWindow {
    Q_OBJECT
public:
    explicit frmSetPassword(QWidget* parent = nullptr);

    // Shows the dialog for the user (0: the database password); true when a new password was stored. False at
    // once, showing nothing, for a negative id and for a user whose password the session may not set.
    static bool modifyPassword(qint32 lngID);

    void formRefresh() override {}
    // Escape: as Cancel.
    void reject() override;

private:
    bool run(qint32 lngID);
    void cmdOK_Click();

    qint32 m_lngID = -1;
    bool m_result = false;
    QLineEdit* txtUser;
    QLabel* lblOldPassword;
    QLineEdit* txtOldPassword;
    QLineEdit* txtNewPassword;
    QLineEdit* txtConfirmNewPassword;
};
