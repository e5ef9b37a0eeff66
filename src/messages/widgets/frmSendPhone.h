#pragma once

#include "toolkit/widgets/formwindow.h"

#include <QDialog>
#include <array>

class DateBox;
class MultiLineTextBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The phone message composer: a call taken for a user. A new window for every message, modeless, centred on the
// screen. The recipient list keeps the user ids of its entries; the time of the call is free text.
class frmSendPhone : public QDialog, public FormWindow {
    Q_OBJECT
public:
    explicit frmSendPhone(QWidget* parent = nullptr);

    // A new composer, shown; it deletes itself when it unloads.
    static frmSendPhone* create();
    // Selects the user of that name (a name not listed leaves "<select user>").
    void PhoneFor(const QString& strRecipient);

    // Closes the composer when phone messages are switched off.
    void formRefresh() override;
    // Escape: Cancel.
    void reject() override { formClose(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillRecipientList();
    void cboNames_Click();
    void cmdSend_Click();
    void numberBox_LostFocus(QLineEdit* box);
    void chkAutoFormatPhone_Click();

    QComboBox* cboNames;
    QLineEdit* txtFrom;
    QLineEdit* txtFrom2;
    QLineEdit* txtHour;
    DateBox* dtpDate;
    QLineEdit* txtPhone;
    QLineEdit* txtExtension;
    QLineEdit* txtMobile;
    QLineEdit* txtFax;
    QCheckBox* chkAutoFormatPhone;
    std::array<QCheckBox*, 8> chkReq{}; // chkReq1 to chkReq8
    MultiLineTextBox* txtMessage;
    QLineEdit* txtSigned;
    QPushButton* cmdSend;
    QPushButton* cmdCancel;
    // What each number box held when it last lost the focus.
    QString strUnformattedPhone;
    QString strUnformattedMobile;
    QString strUnformattedFax;
};
