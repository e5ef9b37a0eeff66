#pragma once

#include "toolkit/widgets/formwindow.h"

#include <QDialog>

class QComboBox;
class QPushButton;

// The default-user picker: which user this workstation runs as. Modal; closes only through its buttons and
// stores nothing itself.
class frmSetDefaultUser : public QDialog, public FormWindow {
    Q_OBJECT
public:
    explicit frmSetDefaultUser(QWidget* parent = nullptr);

    // Shows the picker; "&Add New User" works only when bolAllowAdd. The chosen name as the list shows it,
    // "<NO USER>", or "" when nothing was chosen or the chosen user is gone.
    static QString setDefaultUser(bool bolAllowAdd);

    // Fills the list again and keeps the selected entry while it is still there.
    void formRefresh() override;
    // Escape: as Cancel.
    void reject() override;

    QString chosenName() const { return m_strChosen; }

private:
    void loadUserCombo();
    void cboNames_Click();
    void cmdAddUser_Click();
    void cmdCancel_Click();

    QString m_strChosen;
    QComboBox* cboNames;
    QPushButton* cmdAddUser;
    QPushButton* cmdOK;
};
