#pragma once

#include "toolkit/widgets/formwindow.h"

#include <QDialog>

class DateBox;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The vacation entry editor: a modal dialog that books one vacation schedule entry for a user directly, with
// the current user as approver (the Add pane), or changes or deletes one entry (the Edit pane). A user who is not
// a full administrator books only for himself; only full administrators edit, asked again where a change is
// written.
class frmVacationAddEdit : public QDialog, public FormWindow {
    Q_OBJECT
public:
    explicit frmVacationAddEdit(QWidget* parent = nullptr);

    // Prepares a pane without showing the dialog; false when it must not show (the user was told why).
    bool formOpenAdd(const QString& strUser);
    bool formOpenEdit(qint32 lngVSID);

    // After a change: the schedule's lists redrawn, the vacation auto-update when it is on, a refresh pass.
    static void updateVacation();

    // Closes the dialog when the vacation system is switched off.
    void formRefresh() override;
    // The Cancel buttons, Escape and the close box: unload, nothing saved.
    void reject() override { unloadForm(); }

    void cmdAdd_Click();
    void cmdOK_Click();
    void cmdApply_Click();
    void cmdDelete_Click();

private:
    enum SaveResult { Saved = 6, NothingSaved = 7, StayOpen = 2 };

    void loadUserNames();
    void cboNames_Click();
    void chkAutoMemoAdd_Click();
    void chkAutoMemoEdit_Click();
    void cmdResetAdd_Click();
    void cmdResetEdit_Click();
    SaveResult saveVacationChanges(bool bolAsk);
    void markChanged(bool& flag);
    bool mayEdit();

    QString m_strUser;
    qint32 m_lngVSID = -1;
    bool mbToChanged = false;
    bool mbFromChanged = false;
    bool mbSetMemoChanged = false;
    bool mbMemoChanged = false;

    // What the two panes share.
    struct EntryPane {
        QWidget* pane = nullptr;
        QGridLayout* grid = nullptr;
        QLabel* lblUser = nullptr;
        QLabel* lblFrom = nullptr;
        DateBox* dtpFrom = nullptr;
        QLabel* lblTo = nullptr;
        DateBox* dtpTo = nullptr;
        QCheckBox* chkAutoMemo = nullptr;
        QLabel* lblAutoMemo = nullptr;
        QLineEdit* txtAutoMemo = nullptr;
        QLabel* lblApprovedBy = nullptr;
        QLineEdit* txtApprovedBy = nullptr;
    };
    static EntryPane makeEntryPane(QWidget* parent, const char* suffix);

    EntryPane m_add;
    QComboBox* cboNames;
    QPushButton* cmdCancelAdd;
    QPushButton* cmdAdd;

    EntryPane m_edit;
    QLineEdit* txtUserEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdOK;
    QPushButton* cmdCancelEdit;
    QPushButton* cmdApply;
};
