/*
 * Shows one stored phone message, read-only, in its own modeless window, placed on a cascade
 * counted in glngPhoneWindowCount. openStored checks that the message exists, builds the window
 * and fills it through openPM, which marks an unread message read and refreshes the phone rows;
 * formUnload gives the count back. The sender, contact and request frames come from
 * makePhoneFrames, and the request boxes only show the stored flags. Delete asks first, then
 * removes the message by the id kept in a hidden box, while Save only closes the window. After
 * each message box or rows refresh, a QPointer is checked before the window is touched again.
 */
#include "messages/widgets/frmReceivedPhone.h"

#include "db/modBrevantixDBUtilities.h"
#include "db/modBrevantixGets.h"
#include "dictionary/fields.h"
#include "messages/receivedrows.h"
#include "messages/widgets/messagewindowlook.h"
#include "messages/widgets/phoneframes.h"
#include "platform/boxes.h"
#include "session/classDBAdmin.h"
#include "toolkit/widgets/cascadeplace.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/multilinetextbox.h"
#include "toolkit/widgets/twips.h"
#include "util/trap.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// Raised in openPM once per window and lowered in formUnload; the constructor places the window
// from its value before the raise.
qint32 glngPhoneWindowCount = 0;

namespace {

constexpr quint32 kPhoneColour = 0xC0C0FF;
// The left setting passed to placeOnCascade; note windows pass a different one.
constexpr qint32 kCascadeLeft = 500;
const QString kTryAgain =
    QStringLiteral("  Please try again.  If the problem persists, please contact your Network Administrator.");

} // namespace

frmReceivedPhone::frmReceivedPhone(QWidget* parent) : QDialog(parent, kMessageWindowFlags), FormWindow(this) {
    setObjectName(QStringLiteral("frmReceivedPhone"));
    setWindowTitle(QStringLiteral("Received Phone Message"));
    setMessageWindowIcon(this, Picture::Phone);
    paintMessageWindow(this, kPhoneColour);

    txtMessageFor = makeTextBox(this, "txtMessageFor", fieldE9.lngMaxLengthField, true);
    txtMessageFor->setMinimumWidth(twips(2895));

    txtCalledOn = makeTextBox(this, "txtCalledOn", fieldP2.lngMaxLengthField, true);
    // txtCalledOn is built here and handed to makePhoneFrames; the returned boxes and request
    // check boxes are kept as members for openPM to fill.
    const PhoneFrames frames = makePhoneFrames(this, {"fraMessageFrom", "fraContact", "fraRequest"}, txtCalledOn, true);
    txtFrom = frames.txtFrom;
    txtFrom2 = frames.txtFrom2;
    txtHour = frames.txtHour;
    txtPhone = frames.txtPhone;
    txtExtension = frames.txtExtension;
    txtMobile = frames.txtMobile;
    txtFax = frames.txtFax;
    chkReq = frames.chkReq;
    frames.contactLayout->setRowStretch(4, 1);
    fraRequest = frames.request;
    // The boxes show the stored flags and cannot be changed.
    fraRequest->setEnabled(false);

    txtMessage = new MultiLineTextBox(this);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setMaxLength(fieldP17.lngMaxLengthField);
    txtMessage->setReadOnly(true);
    txtMessage->setMinimumSize(twipsSize(4755, 1695));
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtSigned = makeTextBox(this, "txtSigned", fieldE9.lngMaxLengthField, true);
    txtSigned->setMinimumWidth(twips(2895));
    // Hidden; keeps the id that Delete sends to the database.
    txtPMID = makeTextBox(this, "txtPMID", fieldP16.lngMaxLengthField, true);
    txtPMID->hide();
    lblStatus = makeLabel(this, "lblStatus", QString());
    QFont bold = lblStatus->font();
    bold.setBold(true);
    lblStatus->setFont(bold);
    // Room for the status, so that the window need not grow when phone messages are switched off.
    lblStatus->setText(QStringLiteral("Phone system disabled"));
    // Unlike the note window, there is no fixed minimum here; the width is just that of the
    // disabled text.
    lblStatus->setMinimumWidth(lblStatus->sizeHint().width());
    lblStatus->clear();
    QPushButton* cmdDelete = makeButton(this, "cmdDelete", QStringLiteral("&Delete"));
    QPushButton* cmdSave = makeButton(this, "cmdSave", QStringLiteral("&Save"));
    for (QPushButton* button : {cmdDelete, cmdSave}) {
        button->setMinimumSize(twipsSize(1095, 315));
        // Auto-default off on both buttons leaves Save as the only default, so Enter closes the
        // window.
        button->setAutoDefault(false);
    }
    cmdSave->setDefault(true);

    auto* forRow = new QHBoxLayout;
    forRow->addWidget(makeLabel(this, "lblFor", QStringLiteral("Message for:")));
    forRow->addWidget(txtMessageFor);
    forRow->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(frames.from, 1);
    top->addWidget(frames.contact);
    auto* message = new QVBoxLayout;
    message->addWidget(makeLabel(this, "lblMessage", QStringLiteral("Message:")));
    message->addWidget(txtMessage, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(fraRequest);
    middle->addLayout(message, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(makeLabel(this, "lblSigned", QStringLiteral("Signed:")));
    bottom->addWidget(txtSigned);
    // The status shows where the user can see it, beside the buttons.
    bottom->addWidget(lblStatus, 1);
    bottom->addWidget(cmdDelete);
    bottom->addWidget(cmdSave);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(forRow);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addLayout(bottom);

    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    // A stored phone message has nothing unsaved, so Save just closes the window.
    connect(cmdSave, &QPushButton::clicked, this, [this] { formClose(); });

    loadForm();
    adjustSize();
    // Placed before openPM raises the count, so the slot follows the windows already open.
    placeOnCascade(*this, glngPhoneWindowCount, kCascadeLeft);
    formRefresh();
}

frmReceivedPhone* frmReceivedPhone::openStored(qint32 lngPMID) {
    // Looked up first so that a missing message creates no window. If openPM fails, or the window
    // is lost behind a message box, a surviving window is unloaded and nullptr returned.
    if (!findStoredPhoneMessage(lngPMID))
        return nullptr;
    auto* window = new frmReceivedPhone;
    window->setDeleteOnUnload(true);
    const QPointer<frmReceivedPhone> guard = window;
    if (!window->openPM(lngPMID)) {
        if (guard)
            guard->unloadForm();
        return nullptr;
    }
    return guard;
}

bool frmReceivedPhone::openPM(qint32 lngPMID) {
    // Trapped with false as the result, so an error counts as a failed open; the message is read
    // again here.
    return trapped("frmReceivedPhone.openPM", false, [&] {
        const std::optional<StoredPhoneMessage> m = findStoredPhoneMessage(lngPMID);
        if (!m)
            return false;
        show();
        // The Message for name comes from getUserName, and the taker's name from
        // getUserNameFromDB.
        txtMessageFor->setText(getUserName(m->lngForID));
        txtFrom->setText(m->strFrom);
        txtFrom2->setText(m->strFrom2);
        txtHour->setText(m->strCalledAt);
        txtCalledOn->setText(m->strCalledOn);
        txtPhone->setText(m->strPhone);
        txtExtension->setText(m->strExtension);
        txtMobile->setText(m->strMobile);
        txtFax->setText(m->strFax);
        txtMessage->setText(shownLines(m->strMessage));
        txtSigned->setText(getUserNameFromDB(m->lngTakenByID));
        // Each request check box shows whether the stored flag at the same index is non-zero.
        for (size_t i = 0; i < chkReq.size(); ++i)
            chkReq[i]->setChecked(m->lngRequests[i] != 0);
        txtPMID->setText(QString::number(lngPMID));
        m_bolCounted = true;
        ++glngPhoneWindowCount;
        const QPointer<frmReceivedPhone> self = this;
        // Only unread messages are marked. After a successful mark the phone rows refresh and the
        // window is brought forward if it still exists; a failure is reported, but the window
        // stays and the open succeeds.
        if (!m->bolRead) {
            if (markPhoneMessageRead(lngPMID)) {
                phoneRowsChanged(true);
                if (self)
                    activateWindow();
            } else {
                msgBox(QStringLiteral("The Phone Message could not be opened.") + kTryAgain, BoxButtons::OK,
                       BoxIcon::Exclamation);
            }
        }
        if (self)
            formRefresh();
        // False only when the window went away during the refresh or a message box.
        return bool(self);
    });
}

void frmReceivedPhone::formRefresh() {
    // Only the status text depends on the switch; nothing here disables controls.
    lblStatus->setText(gobjDBAdmin.mbEnablePhoneMessages ? QString() : QStringLiteral("Phone system disabled"));
}

void frmReceivedPhone::cmdDelete_Click() {
    trapped("frmReceivedPhone.cmdDelete_Click", [this] {
        const QPointer<frmReceivedPhone> self = this;
        if (msgBox(QStringLiteral("Are you sure you want to delete this phone message?"), BoxButtons::YesNo) !=
                BoxResult::Yes ||
            !self)
            return;
        // The id comes from the hidden box. A failed delete keeps the window open; a successful
        // one refreshes the phone rows before unloading.
        if (!deletePhoneMessage(txtPMID->text().toInt())) {
            msgBox(QStringLiteral("The phone message could not be deleted.") + kTryAgain, BoxButtons::OK,
                   BoxIcon::Exclamation);
            return;
        }
        phoneRowsChanged(false);
        if (self)
            unloadForm();
    });
}

void frmReceivedPhone::formUnload() {
    // The flag is cleared so that a repeated unload lowers the count only once, and a window that
    // never opened a message lowers nothing.
    if (m_bolCounted)
        --glngPhoneWindowCount;
    m_bolCounted = false;
}
