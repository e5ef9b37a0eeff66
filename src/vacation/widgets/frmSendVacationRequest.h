#pragma once

#include "toolkit/widgets/formwindow.h"

#include <QDialog>

class DateBox;
class MultiLineTextBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The vacation request: the user asks a member of the vacation approval group to approve a period. One window
// at a time, modeless; showing it again brings it to the front with what was typed so far.
class frmSendVacationRequest : public QDialog, public FormWindow {
    Q_OBJECT
public:
    explicit frmSendVacationRequest(QWidget* parent = nullptr);

    // The single window, made and loaded when none is open, shown and brought to the front.
    static frmSendVacationRequest* showRequest();
    // The open window, or nullptr.
    static frmSendVacationRequest* instance();

    // Closes the window when the vacation system is switched off.
    void formRefresh() override;
    // Cancel and Escape: unload, nothing stored.
    void reject() override { unloadForm(); }

    void cmdSubmit_Click();

private:
    void loadApproverList();
    void cboTo_Click();
    void chkSetMemo_Click();

    QLabel* lblTo;
    QComboBox* cboTo;
    QLabel* lblFrom;
    QLineEdit* txtFrom;
    QGroupBox* frmTime;
    QLabel* lblDateFrom;
    DateBox* dtpFrom;
    QLabel* lblDateTo;
    DateBox* dtpTo;
    QLabel* lblMessage;
    MultiLineTextBox* txtMessage;
    QCheckBox* chkSetMemo;
    QLabel* lblMemo;
    QLineEdit* txtMemo;
    QPushButton* cmdSubmit;
    QPushButton* cmdCancel;
};
