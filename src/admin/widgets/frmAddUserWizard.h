#pragma once

#include "admin/newuser.h"
#include "toolkit/widgets/formwindow.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// The add-user wizard: the kind of user, his personal data, his global groups, then Finish stores him. Modal;
// it reports nothing about the outcome, its callers read the user list again.
class frmAddUserWizard : public QDialog, public FormWindow {
    Q_OBJECT
public:
    explicit frmAddUserWizard(QWidget* parent = nullptr);

    // A new wizard offering the kinds of user the rights give (all three to a full administrator of the
    // session, the partial administrator preselected; the standard user alone to anybody else).
    static void normalWizard(AddUserRights rights = AddUserRights::Session);
    // A new wizard for the first user of an empty database, who must be a full administrator. Should the
    // database hold a user by Finish, the normal rules of the session apply instead.
    static void requiredWizard();

    qint32 currentStep() const { return m_intStep; }
    void formRefresh() override {}
    // Escape: as Cancel.
    void reject() override;

private:
    QWidget* makePage(const char* name, const QString& heading);
    void buildKindPage();
    void buildInformationPage();
    void buildGroupsPage();
    void buildFinishedPage();
    void offerKinds(AddUserRights rights);
    void loadGroupLists();
    void showStep();
    bool namesPass();
    qint32 chosenLevel() const;
    void updateInitials();
    void capitaliseInitials();

    void cmdNext_Click();
    void cmdBack_Click();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdFinish_Click();
    void cmdCancel_Click();

    AddUserRights m_rights = AddUserRights::StandardOnly;
    qint32 m_intStep = 1;
    QStackedWidget* m_pages;
    QRadioButton* optStandard = nullptr;
    QRadioButton* optPartial = nullptr;
    QRadioButton* optFull = nullptr;
    QList<QLabel*> m_standardLines, m_partialLines, m_fullLines;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtMiddleInitial = nullptr;
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtInitials = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtExtension = nullptr;
    QListWidget* lstAvailableGroups = nullptr;
    QListWidget* lstMemberOf = nullptr;
    QPushButton* cmdCancel;
    QPushButton* cmdBack;
    QPushButton* cmdNext;
    QPushButton* cmdFinish;
};
