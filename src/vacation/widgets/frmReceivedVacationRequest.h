#pragma once

#include "toolkit/widgets/formwindow.h"
#include "vacation/receivedrequest.h"

#include <QDialog>

class MultiLineTextBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// One vacation request sent to the current user, shown modeless in a window of its own and marked read. The
// user approves it (which books the period into the vacation schedule) or denies it, either way with a note
// to the requester, deletes it, or keeps it for later. The windows cascade over the screen.
class frmReceivedVacationRequest : public QDialog, public FormWindow {
    Q_OBJECT
public:
    explicit frmReceivedVacationRequest(QWidget* parent = nullptr);

    // A new window for the request, shown and marked read; nothing opens for an id that the current user's
    // requests do not hold. The window, or nullptr.
    static frmReceivedVacationRequest* openVR(qint32 lngVRID);

    // The windows shown and not yet unloaded, which places the next one (0 at the start of the program).
    static qint32& glngVRWindowCount();

    // The Submit command follows the vacation system switch; the window itself stays open.
    void formRefresh() override;
    // Save and Escape: the request stays, read.
    void reject() override { unloadForm(); }

    void cmdSubmit_Click();
    void cmdDelete_Click();

protected:
    void formUnload() override;

private:
    void fill(qint32 lngVRID);
    // The requests recordset read again, and the lists and counts that show it redrawn.
    static void showRequestsChanged();

    VacationRequest m_request;
    AnswerProgress m_progress;

    QLabel* lblFrom;
    QLineEdit* txtFrom;
    QLabel* lblRequest;
    QLabel* lblTimeFrom;
    QLineEdit* txtTimeFrom;
    QLabel* lblTimeTo;
    QLineEdit* txtTimeTo;
    QLabel* lblMessage;
    MultiLineTextBox* txtMessage;
    QGroupBox* frmRequest;
    QRadioButton* optApproved;
    QRadioButton* optDenied;
    QLabel* lblReplyMessage;
    MultiLineTextBox* txtReplyMessage;
    QLabel* lblInstructions;
    QLabel* lblStatus;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;
    QPushButton* cmdSubmit;
    // Kept out of sight: what the commands pass on.
    QLineEdit* txtVRID;
    QLineEdit* txtAutoMemo;
    QCheckBox* chkAutoMemo;
    QLineEdit* txtTimeSent;
    QLineEdit* txtDateSent;
};
