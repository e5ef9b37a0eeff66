/*
 * Shows one received vacation request in a modeless window and carries out the recipient's answer.
 * openVR looks the request up, builds and fills a window and shows it. For an unread request it
 * also marks it read and refreshes the requests recordset, icon, message list and count. Submit
 * hands the choice and reply to answerVacationRequest with two callbacks, one run after the
 * booking and one after the note, then reports the result; Delete removes the request. The static
 * glngVRWindowCount places each new window on the cascade: openVR raises it for a window that
 * survives opening, and formUnload lowers it.
 */
#include "vacation/widgets/frmReceivedVacationRequest.h"

#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/modBrevantixGets.h"
#include "dictionary/fields.h"
#include "mainwindow/iconcycle.h"
#include "mainwindow/messagecounts.h"
#include "mainwindow/vacationautoupdate.h"
#include "platform/boxes.h"
#include "platform/forms.h"
#include "session/classDBAdmin.h"
#include "session/refreshrequest.h"
#include "toolkit/widgets/cascadeplace.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/multilinetextbox.h"
#include "toolkit/widgets/twips.h"
#include "util/trap.h"
#include "vacation/widgets/vacationlook.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Left value handed to placeOnCascade together with the current window count.
constexpr qint32 kReceivedRequestLeft = 1500;

// Read-only box with a maximum length; a width of 0 keeps the default minimum size, while any
// other width also gets a height of 315.
QLineEdit* lockedBox(QWidget* parent, const char* name, int maxLength, int width = 0) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    box->setReadOnly(true);
    if (width > 0)
        box->setMinimumSize(twipsSize(width, 315));
    return box;
}

QFrame* dividerLine(QWidget* parent, const char* name, QFrame::Shape shape) {
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Each "\r\n" pair becomes "\n" for the text box; a lone "\r" is left as it is.
QString shownRequestText(const QString& stored) {
    return QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The message list redraws what the requests recordset holds now.
void redrawMyMessages() {
    // The two lists are paired by index and walked to the shorter length; only visible windows of
    // class frmMyMessages are refreshed.
    const QList<QObject*> objects = forms::loadedObjects();
    const QList<Form*> loaded = forms::loaded();
    for (qsizetype i = 0; i < objects.size() && i < loaded.size(); ++i)
        if (objects[i] && QString::fromLatin1(objects[i]->metaObject()->className()) == u"frmMyMessages" &&
            objects[i]->property("visible").toBool())
            loaded[i]->formRefresh();
}

} // namespace

// A function-local static returned by reference, so openVR and formUnload change the one shared
// count.
qint32& frmReceivedVacationRequest::glngVRWindowCount() {
    static qint32 count = 0;
    return count;
}

frmReceivedVacationRequest::frmReceivedVacationRequest(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint),
      FormWindow(this) {
    setObjectName(QStringLiteral("frmReceivedVacationRequest"));
    setWindowTitle(QStringLiteral("Received Vacation Request"));
    // The window may be deleted once unloaded, which is why later code reaches it through
    // QPointer.
    setDeleteOnUnload(true);
    setVacationIcon(this);

    lblFrom = makeLabel(this, "lblFrom", QStringLiteral("The following person:"));
    // Each maximum length comes from its dictionary field, so a box holds as much as the column
    // does.
    txtFrom = lockedBox(this, "txtFrom", fieldE9.lngMaxLengthField, 2895);
    lblRequest =
        makeLabel(this, "lblRequest", QStringLiteral("has requested a vacation for the following time period:"));
    lblRequest->setWordWrap(true);
    lblRequest->setMinimumWidth(twips(3255));
    lblTimeFrom = makeLabel(this, "lblTimeFrom", QStringLiteral("From:"));
    txtTimeFrom = lockedBox(this, "txtTimeFrom", fieldV8.lngMaxLengthField, 2655);
    lblTimeTo = makeLabel(this, "lblTimeTo", QStringLiteral("To:"));
    txtTimeTo = lockedBox(this, "txtTimeTo", fieldV10.lngMaxLengthField, 2655);
    lblMessage = makeLabel(this, "lblMessage", QStringLiteral("Message from sender:"));
    txtMessage = new MultiLineTextBox(this);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setMaxLength(fieldV5.lngMaxLengthField);
    txtMessage->setReadOnly(true);
    txtMessage->setMinimumSize(twipsSize(3255, 915));
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    frmRequest = new QGroupBox(QStringLiteral("The request shall be..."), this);
    frmRequest->setObjectName(QStringLiteral("frmRequest"));
    optApproved = new QRadioButton(QStringLiteral("Approved"), frmRequest);
    optApproved->setObjectName(QStringLiteral("optApproved"));
    optDenied = new QRadioButton(QStringLiteral("Denied"), frmRequest);
    optDenied->setObjectName(QStringLiteral("optDenied"));
    lblReplyMessage = makeLabel(this, "lblReplyMessage", QStringLiteral("Reply message to sender:"));
    txtReplyMessage = new MultiLineTextBox(this);
    txtReplyMessage->setObjectName(QStringLiteral("txtReplyMessage"));
    txtReplyMessage->setMaxLength(fieldN4.lngMaxLengthField);
    txtReplyMessage->setMinimumSize(twipsSize(3195, 1035));
    txtReplyMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblInstructions = makeLabel(this, "lblInstructions",
                                QStringLiteral("To add this vacation request to the vacation calendar, select "
                                               "'Approved' above and click the 'Submit' button below."));
    lblInstructions->setWordWrap(true);
    lblInstructions->setMinimumWidth(twips(3195));
    lblStatus = makeLabel(this, "lblStatus", QString());
    QFont bold = lblStatus->font();
    bold.setBold(true);
    lblStatus->setFont(bold);
    lblStatus->setMinimumSize(twipsSize(2835, 315));
    cmdDelete = makeButton(this, "cmdDelete", QStringLiteral("&Delete"));
    cmdClose = makeButton(this, "cmdClose", QStringLiteral("Sa&ve"));
    cmdSubmit = makeButton(this, "cmdSubmit", QStringLiteral("&Submit"));
    // With autoDefault off on all three buttons, Enter goes to the default Submit rather than to
    // whichever button has focus.
    for (QPushButton* button : {cmdDelete, cmdClose, cmdSubmit}) {
        button->setMinimumSize(twipsSize(1095, 315));
        button->setAutoDefault(false);
    }
    cmdSubmit->setDefault(true);

    // These boxes carry further request values without showing them; they are hidden right after
    // creation.
    txtVRID = lockedBox(this, "txtVRID", fieldV3.lngMaxLengthField);
    txtAutoMemo = lockedBox(this, "txtAutoMemo", fieldV4.lngMaxLengthField);
    chkAutoMemo = new QCheckBox(QStringLiteral("AutoMemo"), this);
    chkAutoMemo->setObjectName(QStringLiteral("chkAutoMemo"));
    txtTimeSent = lockedBox(this, "txtTimeSent", fieldV9.lngMaxLengthField);
    txtDateSent = lockedBox(this, "txtDateSent", fieldV1.lngMaxLengthField);
    for (QWidget* hidden :
         {static_cast<QWidget*>(txtVRID), static_cast<QWidget*>(txtAutoMemo), static_cast<QWidget*>(chkAutoMemo),
          static_cast<QWidget*>(txtTimeSent), static_cast<QWidget*>(txtDateSent)})
        hidden->hide();

    auto* options = new QVBoxLayout(frmRequest);
    options->setContentsMargins(twips(1020), twips(120), twips(240), twips(120));
    options->addWidget(optApproved);
    options->addWidget(optDenied);

    auto* period = new QGridLayout;
    period->addWidget(lblTimeFrom, 0, 0);
    period->addWidget(txtTimeFrom, 0, 1);
    period->addWidget(lblTimeTo, 1, 0);
    period->addWidget(txtTimeTo, 1, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(lblFrom);
    left->addWidget(txtFrom);
    left->addSpacing(twips(120));
    left->addWidget(lblRequest);
    left->addLayout(period);
    left->addWidget(lblMessage);
    left->addWidget(txtMessage, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(frmRequest);
    right->addSpacing(twips(120));
    right->addWidget(lblReplyMessage);
    right->addWidget(txtReplyMessage, 1);
    right->addWidget(lblInstructions);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(twips(240));
    columns->addLayout(left);
    columns->addWidget(dividerLine(this, "Line2", QFrame::VLine));
    columns->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblStatus, 1);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdSubmit);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(240), twips(120), twips(240), twips(180));
    layout->addLayout(columns, 1);
    layout->addWidget(dividerLine(this, "Line1", QFrame::HLine));
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdSubmit, &QPushButton::clicked, this, &frmReceivedVacationRequest::cmdSubmit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmReceivedVacationRequest::cmdDelete_Click);
    // Save only closes: reject unloads the window, and the request stays stored and read.
    connect(cmdClose, &QPushButton::clicked, this, &frmReceivedVacationRequest::reject);

    // Loading: placed on the cascade of request windows.
    resize(twipsSize(7560, 4770));
    // The count is read before openVR raises it, so a window is placed by the number of windows
    // opened before it.
    placeOnCascade(*this, glngVRWindowCount(), kReceivedRequestLeft);
    paintVacationColours(this, {frmRequest, optApproved, optDenied});
    // formRefresh runs after loadForm to set Submit and the status line from the vacation system
    // switch.
    loadForm();
    formRefresh();
}

frmReceivedVacationRequest* frmReceivedVacationRequest::openVR(qint32 lngVRID) {
    // Any failure inside the lambda turns into nullptr through trapped.
    return trapped("frmReceivedVacationRequest::openVR", static_cast<frmReceivedVacationRequest*>(nullptr),
                   [lngVRID]() -> frmReceivedVacationRequest* {
                       const std::optional<VacationRequest> request = findVacationRequest(lngVRID);
                       // No request for that id: no window is made and the count stays as it is.
                       if (!request)
                           return nullptr;
                       auto* window = new frmReceivedVacationRequest;
                       window->m_request = *request;
                       window->fill(lngVRID);
                       window->show();
                       // The boxes, requery and redraws below can run while the window goes away;
                       // the QPointer tells whether it still exists.
                       const QPointer<frmReceivedVacationRequest> self = window;
                       // Only an unread request is marked; opening an already read one skips the
                       // whole block.
                       if (!request->bolRead) {
                           // A failed mark shows a box but leaves the window open and counted.
                           if (!markVacationRequestRead(lngVRID)) {
                               msgBox(QStringLiteral("The Vacation Request could not be opened.") + kVacationTryAgain,
                                      BoxButtons::OK, BoxIcon::Exclamation);
                           } else {
                               // After the mark the recordset is read again, so the icon, message
                               // list and count reflect the request as read.
                               grsVacationRequests.requery();
                               setIcon();
                               redrawMyMessages();
                               if (self)
                                   self->activateWindow();
                               updateMessageCount();
                           }
                       }
                       // A window that went away meanwhile gives nullptr.
                       if (!self)
                           return nullptr;
                       self->formRefresh();
                       // Counted only once the window is known to have survived opening.
                       ++glngVRWindowCount();
                       return self.data();
                   });
}

// Needs m_request set first; the id shown in txtVRID is the one passed in, not read from
// m_request.
void frmReceivedVacationRequest::fill(qint32 lngVRID) {
    txtFrom->setText(getUserNameFromDB(m_request.lngRequesterID));
    txtTimeFrom->setText(m_request.strDateFrom);
    txtTimeTo->setText(m_request.strDateTo);
    txtMessage->setText(shownRequestText(m_request.strMessage));
    txtAutoMemo->setText(m_request.strMemo);
    chkAutoMemo->setChecked(m_request.intSetMemo != 0);
    txtTimeSent->setText(m_request.strTimeSent);
    txtDateSent->setText(m_request.strDateSent);
    txtVRID->setText(QString::number(lngVRID));
}

// Reads the switch on each call; with the system off, the status line says so and Submit is
// disabled.
void frmReceivedVacationRequest::formRefresh() {
    const bool on = gobjDBAdmin.mbEnableVacationSystem;
    lblStatus->setText(on ? QString() : QStringLiteral("Vacation system disabled"));
    cmdSubmit->setEnabled(on);
}

void frmReceivedVacationRequest::cmdSubmit_Click() {
    // Neither option chosen: a box, and nothing is sent.
    if (!optApproved->isChecked() && !optDenied->isChecked()) {
        msgBox(QStringLiteral("The request must be either approved or denied."), BoxButtons::OK, BoxIcon::Exclamation);
        return;
    }
    const bool bolApproved = optApproved->isChecked();
    const QPointer<frmReceivedVacationRequest> self = this;
    // Called by answerVacationRequest after the period is booked; the requery and auto-update
    // check run inside trapped, and every form is refreshed after them.
    const auto afterBooking = [this, self] {
        // The decision is made: a retry after a later failure cannot turn it into a denial.
        frmRequest->setEnabled(false);
        trapped("frmReceivedVacationRequest::afterBooking", [] {
            grsVacationSchedules.requery();
            if (gobjDBAdmin.mbAutoUpdateVacation)
                checkAutoUpdateVacation();
        });
        refreshPass().formRefreshAll(false);
    };
    // Called after the note is sent; the requester's name comes from txtFrom, as fill set it.
    const auto afterNote = [this, bolApproved] {
        msgBox(bolApproved ? QStringLiteral("The vacation has been added to the vacation calendar.  A confirmation "
                                            "note has been sent to ") +
                                 txtFrom->text()
                           : QStringLiteral("You have denied the vacation request.  A message has been sent to ") +
                                 txtFrom->text(),
               BoxButtons::OK, BoxIcon::Information);
    };
    // m_progress is a member, so it is kept between Submit clicks of this window.
    const AnswerResult result =
        answerVacationRequest(m_request, bolApproved, txtReplyMessage->text(), m_progress, {afterBooking, afterNote});
    // The window may have been deleted during the answer; nothing of it is touched then.
    if (!self)
        return;
    switch (result) {
    // Done: the requests are read again and the window closes; it is checked again because the
    // refresh may already have unloaded it.
    case AnswerResult::Done:
        showRequestsChanged();
        if (self && isLoaded())
            unloadForm();
        return;
    // Each failure result shows its box and leaves the window open, so Submit can be clicked
    // again.
    case AnswerResult::NotAnApprover:
        msgBox(QStringLiteral("You are not a member of the vacation approval group."), BoxButtons::OK,
               BoxIcon::Exclamation);
        return;
    case AnswerResult::NoRequester:
        msgBox(QStringLiteral("Please select a valid recipient."), BoxButtons::OK, BoxIcon::Exclamation);
        return;
    case AnswerResult::BookingFailed:
        msgBox(QStringLiteral("The vacation entry could not be added to the schedule.") + kVacationTryAgain,
               BoxButtons::OK, BoxIcon::Exclamation);
        return;
    case AnswerResult::NoteFailed:
        msgBox(QStringLiteral("The message could not be sent.") + kVacationTryAgain, BoxButtons::OK,
               BoxIcon::Exclamation);
        return;
    case AnswerResult::DeleteFailed:
        msgBox(QStringLiteral("The vacation request could not be deleted.") + kVacationTryAgain, BoxButtons::OK,
               BoxIcon::Exclamation);
        return;
    }
}

void frmReceivedVacationRequest::cmdDelete_Click() {
    // Anything but Yes leaves the request as it is.
    if (msgBox(QStringLiteral("Are you sure you want to delete this vacation request?"), BoxButtons::YesNo) !=
        BoxResult::Yes)
        return;
    // A failed delete keeps the window open.
    if (!deleteVacationRequest(m_request.lngID)) {
        msgBox(QStringLiteral("The vacation request could not be deleted.") + kVacationTryAgain, BoxButtons::OK,
               BoxIcon::Exclamation);
        return;
    }
    // Guarded because showRequestsChanged redraws other forms, during which this window may be
    // unloaded.
    const QPointer<frmReceivedVacationRequest> self = this;
    showRequestsChanged();
    if (self && isLoaded())
        unloadForm();
}

void frmReceivedVacationRequest::showRequestsChanged() {
    trapped("frmReceivedVacationRequest::showRequestsChanged", [] {
        grsVacationRequests.requery();
        redrawMyMessages();
        updateMessageCount();
    });
}

// Pairs with the increment in openVR, so the next window is placed by the windows still open.
void frmReceivedVacationRequest::formUnload() {
    --glngVRWindowCount();
}
