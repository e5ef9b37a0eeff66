#pragma once

#include "admin/useredits.h"
#include "toolkit/widgets/formwindow.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The user editor: adds a user in one form, and changes, deletes or sets the password of an existing one.
// Changes wait in the boxes until Apply or OK writes the marked columns. Modal; for full administrators only.
class frmEditUser : public QDialog, public FormWindow {
    Q_OBJECT
public:
    explicit frmEditUser(QWidget* parent = nullptr);

    // Shows the editor modally over the owner; shows nothing to anybody but a full administrator.
    static void editUsers(QWidget* owner = nullptr);

    void formRefresh() override;
    // Escape: as Cancel.
    void reject() override;

private:
    // The boxes of one panel.
    struct Fields {
        QLineEdit* txtFirstName;
        QLineEdit* txtMiddleInitial;
        QLineEdit* txtLastName;
        QLineEdit* txtInitials;
        QLineEdit* txtEmail;
        QLineEdit* txtExtension;
        QComboBox* cboAdmin;
        QCheckBox* chkEnablePassword;
        QList<QLabel*> labels;
    };
    Fields buildFields(QWidget* panel, class QGridLayout* grid, const QString& suffix);
    QWidget* buildAddPanel();
    QWidget* buildEditPanel();
    void connectEditFields();

    qint32 selectedUserID() const;
    void selectUser(qint32 lngUserID);
    void loadUserList();
    void loadSelectedUser();
    void clearAddFields();
    void changed();
    void namesChanged();
    void initialsChanged(QLineEdit* box);
    static NewUser readFields(const Fields& fields);
    // The empty-name and invalid-character checks, each with its box; true when a name is refused.
    static bool namesRefused(const NewUser& user);
    // Runs the refresh pass, then fills the user list anew; false when the pass closed the window.
    bool reloadAfterChange();
    int saveUserChanges(bool bolAsk);

    void cboUserEdit_Click();
    void chkEnablePasswordEdit_Click();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdClearPassword_Click();
    void cmdSetPassword_Click();
    void cmdDone_Click();

    Fields m_add;
    Fields m_edit;
    QComboBox* cboUserEdit;
    QPushButton* cmdAdd;
    QPushButton* cmdClearAdd;
    QPushButton* cmdClearPassword;
    QPushButton* cmdSetPassword;
    QPushButton* cmdDelete;
    QPushButton* cmdSave;
    QPushButton* cmdResetFieldsEdit;
    QPushButton* cmdDone;
    QPushButton* cmdCancel;
    QTabWidget* tbsUserControl;

    qint32 m_lngLoadedID = 0; // the user whose data are in the edit boxes; 0 for none
    QString m_strLoadedFirst;
    QString m_strLoadedLast;
    bool m_bolLoading = false;
    UserEdits m_marks; // only the marks are used
};
