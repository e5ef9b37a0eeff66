#pragma once

#include "toolkit/widgets/formwindow.h"

#include <QDialog>
#include <array>

class MultiLineTextBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// How many received phone message windows are open, for the cascade of the next one.
extern qint32 glngPhoneWindowCount;

// One stored phone message of the current user, read-only, in the composer's layout and colour. A new window
// for every message, modeless, placed by the cascade. Opening an unread message marks it read.
class frmReceivedPhone : public QDialog, public FormWindow {
    Q_OBJECT
public:
    explicit frmReceivedPhone(QWidget* parent = nullptr);

    // A new window showing the message, marked read; nullptr (nothing opens) when the current user's phone
    // messages do not hold it.
    static frmReceivedPhone* openStored(qint32 lngPMID);
    bool openPM(qint32 lngPMID);

    // The status label from the phone messages switch; the window stays open.
    void formRefresh() override;
    // Escape: Save.
    void reject() override { formClose(); }

private:
    void cmdDelete_Click();

    bool m_bolCounted = false;
    QLineEdit* txtMessageFor;
    QLineEdit* txtFrom;
    QLineEdit* txtFrom2;
    QLineEdit* txtHour;
    QLineEdit* txtCalledOn;
    QLineEdit* txtPhone;
    QLineEdit* txtExtension;
    QLineEdit* txtMobile;
    QLineEdit* txtFax;
    MultiLineTextBox* txtMessage;
    QLineEdit* txtSigned;
    QLineEdit* txtPMID;
    QGroupBox* fraRequest;
    std::array<QCheckBox*, 8> chkReq{}; // chkReq1 to chkReq8
    QLabel* lblStatus;

    void formUnload() override;
};
