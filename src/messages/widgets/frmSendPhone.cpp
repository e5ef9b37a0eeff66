/*
 * Builds and runs the phone message composer: shared phone frames (caller, contact numbers,
 * request boxes) plus a recipient list, date box, message and signature. The call's date and hour
 * are set to the current moment and stay editable. The phone, mobile and fax boxes are watched by
 * the event filter: each time one loses the focus its text is kept as an unformatted copy and,
 * when auto-format is on, reformatted. Toggling auto-format either formats all three or restores
 * those copies. A send checks the recipient and date, packs the fields into a PhoneMessage, posts
 * it, and closes the window once it is stored.
 */
#include "messages/widgets/frmSendPhone.h"

#include "dictionary/fields.h"
#include "messages/noterecipients.h"
#include "messages/widgets/messagewindowlook.h"
#include "messages/widgets/phoneframes.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "posting/postphone.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/refreshrequest.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/datebox.h"
#include "toolkit/widgets/multilinetextbox.h"
#include "toolkit/widgets/twips.h"
#include "util/phoneformat.h"
#include "util/trap.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Background of the phone window, passed as the bgr value to paintMessageWindow.
constexpr quint32 kPhoneColour = 0xC0C0FF;

} // namespace

frmSendPhone::frmSendPhone(QWidget* parent) : QDialog(parent, kMessageWindowFlags), FormWindow(this) {
    setObjectName(QStringLiteral("frmSendPhone"));
    setWindowTitle(QStringLiteral("Send Phone Message"));
    setMessageWindowIcon(this, Picture::Phone);
    paintMessageWindow(this, kPhoneColour);

    cboNames = new QComboBox(this);
    cboNames->setObjectName(QStringLiteral("cboNames"));
    cboNames->setMinimumWidth(twips(3135));
    cboNames->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    dtpDate = makeDateBox(this, "dtpDate");
    // The shared frame builder makes the boxes; the window copies out pointers to the ones it
    // reads when sending.
    const PhoneFrames frames = makePhoneFrames(this, {"frmFrom", "frmContact", "frmRequest"}, dtpDate, false);
    txtFrom = frames.txtFrom;
    txtFrom2 = frames.txtFrom2;
    txtHour = frames.txtHour;
    txtPhone = frames.txtPhone;
    txtExtension = frames.txtExtension;
    txtMobile = frames.txtMobile;
    txtFax = frames.txtFax;
    chkReq = frames.chkReq;
    // The auto-format box goes into row 4 of the contact frame's grid, spanning two columns.
    chkAutoFormatPhone = new QCheckBox(QStringLiteral("Auto-format Number"), frames.contact);
    chkAutoFormatPhone->setObjectName(QStringLiteral("chkAutoFormatPhone"));
    frames.contactLayout->addWidget(chkAutoFormatPhone, 4, 0, 1, 2);

    txtMessage = new MultiLineTextBox(this);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setMaxLength(fieldP17.lngMaxLengthField);
    txtMessage->setMinimumSize(twipsSize(4575, 1695));
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtSigned = makeTextBox(this, "txtSigned", fieldE9.lngMaxLengthField, true);
    txtSigned->setMinimumWidth(twips(2835));
    cmdSend = makeButton(this, "cmdSend", QStringLiteral("&Send"));
    cmdCancel = makeButton(this, "cmdCancel", QStringLiteral("&Cancel"));
    for (QPushButton* button : {cmdSend, cmdCancel}) {
        button->setMinimumSize(twipsSize(1095, 315));
        // Auto-default is off so Enter in a text box does not press Send or Cancel.
        button->setAutoDefault(false);
    }

    auto* forRow = new QHBoxLayout;
    forRow->addWidget(makeLabel(this, "lblFor", QStringLiteral("Message for:")));
    forRow->addWidget(cboNames);
    forRow->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addLayout(forRow);
    left->addWidget(frames.from, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(frames.contact);
    auto* message = new QVBoxLayout;
    message->addWidget(makeLabel(this, "lblMessage", QStringLiteral("Message:")));
    message->addWidget(txtMessage, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(frames.request);
    middle->addLayout(message, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(makeLabel(this, "lblSigned", QStringLiteral("Signed:")));
    bottom->addWidget(txtSigned);
    bottom->addStretch(1);
    bottom->addWidget(cmdSend);
    bottom->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addLayout(bottom);

    // Only these three boxes are watched; the extension box is never formatted.
    for (QLineEdit* box : {txtPhone, txtMobile, txtFax})
        box->installEventFilter(this);
    connect(cboNames, &QComboBox::activated, this, [this] { cboNames_Click(); });
    connect(cmdSend, &QPushButton::clicked, this, [this] { cmdSend_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { formClose(); });
    connect(chkAutoFormatPhone, &QCheckBox::clicked, this, [this] { chkAutoFormatPhone_Click(); });

    loadForm();
    fillRecipientList();
    // The preference sets the box first, but a phone format of 0 forces it off and hides it, so
    // numberBox_LostFocus then never formats.
    chkAutoFormatPhone->setChecked(gobjMyPreferences.mbAutoFormatPhone);
    if (gobjDBAdmin.intPhoneFormat == 0) {
        chkAutoFormatPhone->setChecked(false);
        chkAutoFormatPhone->setEnabled(false);
        chkAutoFormatPhone->hide();
    }
    // Hour text and date come from one moment; the hour box is free text the user may overwrite.
    const QDateTime moment = now();
    txtHour->setText(datetext::time(moment.time()));
    dtpDate->setDate(moment.date());
    txtSigned->setText(gobjMyPreferences.strDefaultUser);
    // The list sits on its placeholder here, so Send starts disabled.
    cboNames_Click();
}

frmSendPhone* frmSendPhone::create() {
    auto* window = new frmSendPhone;
    window->setDeleteOnUnload(true);
    centreOnScreen(window);
    window->show();
    return window;
}

void frmSendPhone::fillRecipientList() {
    fillUserList(cboNames);
}

// Exact name match; index 0 is the placeholder and is skipped. setCurrentIndex under a blocker
// sends no handler call, so the Send check is run by hand.
void frmSendPhone::PhoneFor(const QString& strRecipient) {
    trapped("frmSendPhone.PhoneFor", [&] {
        const int index = cboNames->findText(strRecipient, Qt::MatchExactly);
        if (index <= 0)
            return;
        {
            const QSignalBlocker blocker(cboNames);
            cboNames->setCurrentIndex(index);
        }
        cboNames_Click();
    });
}

void frmSendPhone::cboNames_Click() {
    // Enabled only past the placeholder; an empty list (-1) keeps it disabled too.
    cmdSend->setEnabled(cboNames->currentIndex() > 0);
}

void frmSendPhone::formRefresh() {
    if (!gobjDBAdmin.mbEnablePhoneMessages)
        formClose();
}

// Reacts only to focus leaving a line edit, which here means the three watched boxes. The event is
// passed on, not consumed.
bool frmSendPhone::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            numberBox_LostFocus(box);
    return QDialog::eventFilter(watched, event);
}

// Any box other than phone or mobile maps to the fax copy. The copy is taken whenever focus
// leaves, even with formatting off, and it is whatever the box holds at that moment.
void frmSendPhone::numberBox_LostFocus(QLineEdit* box) {
    QString& unformatted =
        box == txtPhone ? strUnformattedPhone : (box == txtMobile ? strUnformattedMobile : strUnformattedFax);
    unformatted = box->text();
    if (chkAutoFormatPhone->isChecked())
        box->setText(formatPhoneNumber(box->text(), gobjDBAdmin.intPhoneFormat));
}

// Turning auto-format on formats the current texts. Turning it off puts back each box's copy from
// its last focus loss, and a box that never lost the focus gets an empty string.
void frmSendPhone::chkAutoFormatPhone_Click() {
    const bool formatting = chkAutoFormatPhone->isChecked();
    for (const auto& [box, unformatted] : {std::pair<QLineEdit*, const QString*>{txtPhone, &strUnformattedPhone},
                                           {txtMobile, &strUnformattedMobile},
                                           {txtFax, &strUnformattedFax}})
        box->setText(formatting ? formatPhoneNumber(box->text(), gobjDBAdmin.intPhoneFormat) : *unformatted);
}

// The order is: recipient checked against the stored users, then the date box, then packing and
// posting. A failed check returns before anything is posted.
void frmSendPhone::cmdSend_Click() {
    trapped("frmSendPhone.cmdSend_Click", [this] {
        const qint32 id = selectedEntryID(cboNames);
        // The entry's id, checked against the file: a user deleted since the list was filled is refused.
        if (!isRecipientUser(id)) {
            msgBox(QStringLiteral("Please select a valid recipient."), BoxButtons::OK, BoxIcon::Exclamation);
            cboNames->setFocus();
            return;
        }
        // An unreadable date box stops the send here.
        if (!areDateBoxesRead({dtpDate}))
            return;
        PhoneMessage message;
        message.lngForUserID = id;
        message.strFromLine1 = txtFrom->text();
        message.strFromLine2 = txtFrom2->text();
        // The call moment is the date text, one space, then the hour box exactly as typed.
        message.strCalledAt = datetext::date(dtpDate->date()) + QLatin1Char(' ') + txtHour->text();
        message.strPhone = txtPhone->text();
        message.strMobile = txtMobile->text();
        message.strFax = txtFax->text();
        message.strMessage = txtMessage->text();
        message.strExtension = txtExtension->text();
        // chkReq1 to chkReq8 fill lngChecks[0] to [7] in order, as 1 for ticked and 0 for not.
        for (size_t i = 0; i < chkReq.size(); ++i)
            message.lngChecks[i] = chkReq[i]->isChecked() ? 1 : 0;
        const PostOutcome outcome = sendPhoneMessage(message);
        // A message that was not stored keeps the window open for another try.
        if (!outcome.stored()) {
            msgBox(kPhoneMessageTexts.strNotSent, BoxButtons::OK, BoxIcon::Exclamation);
            return;
        }
        // Stored is sent, announced or not: the window closes, so a second Send never stores it twice.
        const QPointer<frmSendPhone> self = this;
        msgBox(resultText(outcome, kPhoneMessageTexts), BoxButtons::OK, BoxIcon::Information);
        // The refresh pass may close this window, for example when phone messages were switched
        // off, which is why self is checked.
        refreshPass().formRefreshAll(false);
        if (self)
            self->unloadForm(QDialog::Accepted);
    });
}
