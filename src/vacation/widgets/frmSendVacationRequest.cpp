/*
 * Lets the user ask a member of the vacation approval group to approve a date range, in one
 * modeless window kept in g_sendRequest. The constructor builds the form, fills the approver list,
 * sets both dates to today and shows the default user as sender. showRequest reuses a loaded
 * window or makes a new one centred on its screen. Send checks the recipient against the users
 * read again, then the dates and their order. It then posts through sendVacationRequest, reports
 * the outcome, refreshes every form and unloads.
 */
#include "vacation/widgets/frmSendVacationRequest.h"

#include "db/globalrecordsets.h"
#include "dictionary/fields.h"
#include "net/knownuser.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "posting/postvacation.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/refreshrequest.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/datebox.h"
#include "toolkit/widgets/multilinetextbox.h"
#include "toolkit/widgets/twips.h"
#include "util/trap.h"
#include "vacation/approvalgroup.h"
#include "vacation/widgets/vacationlook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// First list item, with data -1; cboTo_Click tells it apart by its text.
const QString kSelectApprover = QStringLiteral("<select user>");

// A QPointer, so a deleted window reads as null rather than as a dangling pointer.
QPointer<frmSendVacationRequest> g_sendRequest;

} // namespace

frmSendVacationRequest::frmSendVacationRequest(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint),
      FormWindow(this) {
    setObjectName(QStringLiteral("frmSendVacationRequest"));
    setWindowTitle(QStringLiteral("Vacation Request"));
    setDeleteOnUnload(true);
    setVacationIcon(this);

    lblTo = makeLabel(this, "lblTo", QStringLiteral("Send a vacation request to:"));
    cboTo = new QComboBox(this);
    cboTo->setObjectName(QStringLiteral("cboTo"));
    cboTo->setMinimumSize(twipsSize(3135, 315));
    lblFrom = makeLabel(this, "lblFrom", QStringLiteral("From"));
    txtFrom = new QLineEdit(this);
    txtFrom->setObjectName(QStringLiteral("txtFrom"));
    txtFrom->setMinimumSize(twipsSize(2895, 315));
    frmTime = new QGroupBox(QStringLiteral("Requesting the following vacation time:"), this);
    frmTime->setObjectName(QStringLiteral("frmTime"));
    lblDateFrom = makeLabel(frmTime, "lblDateFrom", QStringLiteral("From"));
    dtpFrom = makeDateBox(frmTime, "dtpFrom");
    lblDateTo = makeLabel(frmTime, "lblDateTo", QStringLiteral("To"));
    dtpTo = makeDateBox(frmTime, "dtpTo");
    for (DateBox* picker : {dtpFrom, dtpTo}) {
        picker->showLongDates();
        // Never smaller than the picker's own size hint, whatever the twip size gives.
        picker->setMinimumSize(twipsSize(2895, 315).expandedTo(picker->sizeHint()));
    }
    lblMessage = makeLabel(this, "lblMessage", QStringLiteral("Message to "));
    txtMessage = new MultiLineTextBox(this);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setMinimumHeight(twips(975));
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    chkSetMemo = new QCheckBox(QStringLiteral("Automaticaly set memo during vacation period"), this);
    chkSetMemo->setObjectName(QStringLiteral("chkSetMemo"));
    lblMemo = makeLabel(this, "lblMemo", QStringLiteral("Memo:"));
    txtMemo = new QLineEdit(this);
    txtMemo->setObjectName(QStringLiteral("txtMemo"));
    cmdSubmit = makeButton(this, "cmdSubmit", QStringLiteral("&Send"));
    cmdCancel = makeButton(this, "cmdCancel", QStringLiteral("&Cancel"));
    for (QPushButton* button : {cmdSubmit, cmdCancel}) {
        button->setMinimumSize(twipsSize(1095, 315));
        button->setAutoDefault(false);
    }

    auto* times = new QGridLayout(frmTime);
    times->setHorizontalSpacing(twips(120));
    times->addWidget(lblDateFrom, 0, 0);
    times->addWidget(dtpFrom, 0, 1);
    times->addWidget(lblDateTo, 1, 0);
    times->addWidget(dtpTo, 1, 1);
    auto* from = new QHBoxLayout;
    from->addWidget(lblFrom);
    from->addWidget(txtFrom, 1);
    auto* memo = new QHBoxLayout;
    memo->addWidget(lblMemo);
    memo->addWidget(txtMemo, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSubmit);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(240), twips(180), twips(240), twips(180));
    layout->addWidget(lblTo);
    layout->addWidget(cboTo);
    layout->addSpacing(twips(120));
    layout->addLayout(from);
    layout->addSpacing(twips(120));
    layout->addWidget(frmTime);
    layout->addWidget(lblMessage);
    layout->addWidget(txtMessage);
    layout->addWidget(chkSetMemo);
    layout->addLayout(memo);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Any change of selection re-evaluates Send and the message label.
    connect(cboTo, &QComboBox::currentIndexChanged, this, &frmSendVacationRequest::cboTo_Click);
    connect(chkSetMemo, &QCheckBox::toggled, this, &frmSendVacationRequest::chkSetMemo_Click);
    connect(cmdSubmit, &QPushButton::clicked, this, &frmSendVacationRequest::cmdSubmit_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSendVacationRequest::reject);

    // Loading.
    resize(twipsSize(4365, 6030));
    txtFrom->setMaxLength(fieldE9.lngMaxLengthField);
    txtMessage->setMaxLength(fieldV5.lngMaxLengthField);
    txtMemo->setMaxLength(fieldV4.lngMaxLengthField);
    paintVacationColours(this, {frmTime, chkSetMemo});
    // The list is filled with signals blocked, so cboTo_Click is called at the end by hand.
    loadApproverList();
    dtpTo->setDate(today());
    dtpFrom->setDate(today());
    // Sets the memo box and label to match the checkbox as it starts.
    chkSetMemo_Click();
    txtFrom->setText(gobjMyPreferences.strDefaultUser);
    // The sender is the default user from the preferences and cannot be edited here.
    txtFrom->setReadOnly(true);
    cboTo_Click();
    loadForm();
}

frmSendVacationRequest* frmSendVacationRequest::showRequest() {
    // A window is made only when none exists or the last one was unloaded; otherwise the open one
    // comes forward with its entries.
    if (!g_sendRequest || !g_sendRequest->isLoaded()) {
        g_sendRequest = new frmSendVacationRequest;
        // Centring happens only for a new window, so a reused one keeps the place it was moved to.
        if (const QScreen* screen = g_sendRequest->screen()) {
            QRect frame = g_sendRequest->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            g_sendRequest->move(frame.topLeft());
        }
    }
    g_sendRequest->show();
    g_sendRequest->raise();
    g_sendRequest->activateWindow();
    return g_sendRequest;
}

frmSendVacationRequest* frmSendVacationRequest::instance() {
    return g_sendRequest && g_sendRequest->isLoaded() ? g_sendRequest.data() : nullptr;
}

void frmSendVacationRequest::loadApproverList() {
    const QSignalBlocker quiet(cboTo);
    cboTo->clear();
    // Index 0 is the sentinel, which cmdSubmit_Click rejects by index.
    cboTo->addItem(kSelectApprover, -1);
    for (const ListedUser& user : groupMembers(vacationApprovalGroup()))
        cboTo->addItem(user.strName, user.lngID);
    cboTo->setCurrentIndex(0);
}

void frmSendVacationRequest::cboTo_Click() {
    // Send stays disabled while the sentinel is selected.
    cmdSubmit->setEnabled(cboTo->currentText() != kSelectApprover);
    lblMessage->setText(QStringLiteral("Message to \"") + cboTo->currentText() + QStringLiteral("\":"));
}

void frmSendVacationRequest::chkSetMemo_Click() {
    txtMemo->setEnabled(chkSetMemo->isChecked());
    lblMemo->setEnabled(chkSetMemo->isChecked());
}

void frmSendVacationRequest::cmdSubmit_Click() {
    // An item without data gives -1, which the check below rejects.
    const qint32 lngTo = cboTo->currentData().isValid() ? cboTo->currentData().toInt() : -1;
    // An approver deleted since the list was loaded is no recipient either; the users are read again for that.
    trapped("frmSendVacationRequest::cmdSubmit_Click", [] { grsUsersByGroup.requery(); });
    // Index 0, an id below 1, or a user no longer known after the reread each count as no
    // recipient.
    if (cboTo->currentIndex() <= 0 || lngTo < 1 || !isKnownUser(lngTo)) {
        msgBox(QStringLiteral("Please select a valid recipient."), BoxButtons::OK, BoxIcon::Exclamation);
        cboTo->setFocus();
        return;
    }
    // Either date box failing to read stops the send here.
    if (!areDateBoxesRead({dtpFrom, dtpTo}))
        return;
    // Equal dates pass, so From and To on the same day request that single day.
    if (dtpFrom->date() > dtpTo->date()) {
        msgBox(QStringLiteral("The vacation 'From' date must be the same, or earlier, than the vacation 'To' date."),
               BoxButtons::OK, BoxIcon::Exclamation);
        dtpTo->setFocus();
        return;
    }
    // Dates go as text through datetext::date, and the memo flag goes as 1 or 0.
    const PostOutcome outcome =
        sendVacationRequest(lngTo, datetext::date(dtpFrom->date()), datetext::date(dtpTo->date()), txtMessage->text(),
                            chkSetMemo->isChecked() ? 1 : 0, txtMemo->text());
    // Nothing stored: the window stays open with what was typed.
    if (!outcome.stored()) {
        msgBox(kVacationRequestTexts.strNotSent, BoxButtons::OK, BoxIcon::Exclamation);
        return;
    }
    msgBox(resultText(outcome, kVacationRequestTexts), BoxButtons::OK, BoxIcon::Information);
    // formRefreshAll can close this window when the vacation system is off, so it is checked again
    // before unloading.
    const QPointer<frmSendVacationRequest> self = this;
    refreshPass().formRefreshAll(false);
    if (self && isLoaded())
        unloadForm();
}

void frmSendVacationRequest::formRefresh() {
    if (!gobjDBAdmin.mbEnableVacationSystem)
        formClose();
}
