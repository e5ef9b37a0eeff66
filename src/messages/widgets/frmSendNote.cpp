/*
 * Builds and runs the note composer: a fixed-size form where the user picks one user or one group,
 * types a subject and message, and sends. Both recipient lists hold a placeholder at index 0, and
 * every check treats index 0 or below as no choice; Send is enabled only while the visible list
 * has moved past it. NoteFor, ReplyTo and ForwardTo prefill a window that create has already
 * shown. A send goes through cmdSend_Click (form checks), chosenRecipients (ids resolved at that
 * moment) and sendTo (post, report, close). Because the refresh pass after a send can close this
 * window, a QPointer guards the final unload.
 */
#include "messages/widgets/frmSendNote.h"

#include "db/modBrevantixGets.h"
#include "dictionary/fields.h"
#include "messages/notequote.h"
#include "messages/noterecipients.h"
#include "messages/widgets/messagewindowlook.h"
#include "net/notificationmode.h"
#include "net/sendNotification.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "posting/postnotes.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/refreshrequest.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/multilinetextbox.h"
#include "toolkit/widgets/twips.h"
#include "util/trap.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// Placeholder at index 0 of the group list, stored with data -1; an index of 0 or below counts as
// no group chosen.
const QString kSelectGroup = QStringLiteral("<select group>");
// Background of the note window, passed as the bgr value to paintMessageWindow.
constexpr quint32 kNoteColour = 0xC0FFC0;

// Warns and puts the focus back on the offending list so the user can choose again; it returns
// void, so cmdSend_Click can return its result directly.
void refuseRecipient(QWidget* list) {
    msgBox(QStringLiteral("Please select a valid recipient."), BoxButtons::OK, BoxIcon::Exclamation);
    list->setFocus();
}

} // namespace

// The constructor ends in User mode with the name list on its placeholder, so a new window starts
// with Send disabled.
frmSendNote::frmSendNote(QWidget* parent) : QDialog(parent, kMessageWindowFlags), FormWindow(this) {
    setObjectName(QStringLiteral("frmSendNote"));
    setWindowTitle(QStringLiteral("Send Note"));
    setMessageWindowIcon(this, Picture::Note);
    paintMessageWindow(this, kNoteColour);

    frmTo = new QGroupBox(QStringLiteral("To"), this);
    frmTo->setObjectName(QStringLiteral("frmTo"));
    optPerson = new QRadioButton(QStringLiteral("User"), frmTo);
    optPerson->setObjectName(QStringLiteral("optPerson"));
    optGroup = new QRadioButton(QStringLiteral("Group"), frmTo);
    optGroup->setObjectName(QStringLiteral("optGroup"));
    cboNames = new QComboBox(frmTo);
    cboNames->setObjectName(QStringLiteral("cboNames"));
    cboGroup = new QComboBox(frmTo);
    cboGroup->setObjectName(QStringLiteral("cboGroup"));
    // Both lists get the same width and sizing because they share one grid cell and swap places.
    for (QComboBox* list : {cboNames, cboGroup}) {
        list->setMinimumWidth(twips(3135));
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    auto* to = new QGridLayout(frmTo);
    to->addWidget(optPerson, 0, 0);
    to->addWidget(optGroup, 1, 0);
    // Both lists take one place; only the chosen one shows.
    to->addWidget(cboNames, 0, 1, 2, 1, Qt::AlignVCenter);
    to->addWidget(cboGroup, 0, 1, 2, 1, Qt::AlignVCenter);
    to->setColumnStretch(1, 1);

    // Subject and message lengths are capped by the field dictionary; the subject stays editable.
    txtSubject = makeTextBox(this, "txtSubject", fieldN6.lngMaxLengthField, false);
    txtMessage = new MultiLineTextBox(this);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setMaxLength(fieldN4.lngMaxLengthField);
    txtMessage->setMinimumSize(twipsSize(4155, 1395));
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The signature box is read-only (locked) and is filled with the default user from the
    // preferences.
    txtFrom = makeTextBox(this, "txtFrom", fieldE9.lngMaxLengthField, true);
    txtFrom->setMinimumWidth(twips(2895));
    chkOnlyOnline = new QCheckBox(QStringLiteral("Deliver message(s) only if the user is online"), this);
    chkOnlyOnline->setObjectName(QStringLiteral("chkOnlyOnline"));
    // Hidden from the start; sendTo still reads its checked state to choose between a live
    // notification and a stored note.
    chkOnlyOnline->hide();
    cmdSend = makeButton(this, "cmdSend", QStringLiteral("&Send"));
    cmdCancel = makeButton(this, "cmdCancel", QStringLiteral("&Cancel"));
    for (QPushButton* button : {cmdSend, cmdCancel}) {
        button->setMinimumSize(twipsSize(1095, 315));
        // With auto-default off, the dialog does not make Send or Cancel the default button, so
        // Enter in a text box does not press one.
        button->setAutoDefault(false);
    }

    auto* subject = new QHBoxLayout;
    subject->addWidget(makeLabel(this, "lblSubject", QStringLiteral("Subject:")));
    subject->addWidget(txtSubject, 1);
    auto* signedBy = new QHBoxLayout;
    signedBy->addWidget(makeLabel(this, "lblSigned", QStringLiteral("Signed:")));
    signedBy->addWidget(txtFrom, 1);
    signedBy->addSpacing(twips(540));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSend);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    // SetFixedSize sizes the window to its layout's size hint and stops the user resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(frmTo);
    layout->addLayout(subject);
    layout->addWidget(makeLabel(this, "lblMessage", QStringLiteral("Message:")));
    layout->addWidget(txtMessage);
    layout->addLayout(signedBy);
    layout->addWidget(chkOnlyOnline);
    layout->addSpacing(twips(120));
    layout->addLayout(buttons);

    // clicked fires only on user action; code that calls setChecked also calls the matching _Click
    // handler itself.
    connect(optPerson, &QRadioButton::clicked, this, [this] { optPerson_Click(); });
    connect(optGroup, &QRadioButton::clicked, this, [this] { optGroup_Click(); });
    // activated fires only when the user chooses an entry, not on setCurrentIndex, so code that
    // changes the selection updates Send itself.
    connect(cboNames, &QComboBox::activated, this, [this] { cboNames_Click(); });
    connect(cboGroup, &QComboBox::activated, this, [this] { cboGroup_Click(); });
    connect(cmdSend, &QPushButton::clicked, this, [this] { cmdSend_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { formClose(); });

    loadForm();
    loadUserNames();
    txtFrom->setText(gobjMyPreferences.strDefaultUser);
    // optPerson_Click hides the group list, and because the name list sits on its placeholder,
    // Send stays disabled.
    optPerson->setChecked(true);
    optPerson_Click();
}

// The window deletes itself on unload, is centred after adjustSize inside centreOnScreen, and is
// returned already shown so callers can prefill it.
frmSendNote* frmSendNote::create() {
    auto* window = new frmSendNote;
    window->setDeleteOnUnload(true);
    centreOnScreen(window);
    window->show();
    return window;
}

void frmSendNote::loadUserNames() {
    fillUserList(cboNames);
    loadGroupNames();
}

// Signals stay blocked while the list is cleared and refilled, so no handler reacts to the passing
// index changes.
void frmSendNote::loadGroupNames() {
    const QSignalBlocker blocker(cboGroup);
    cboGroup->clear();
    // Index 0 is the placeholder with data -1; group ids follow in the order noteGroupList gives
    // them.
    cboGroup->addItem(kSelectGroup, -1);
    for (const ListedGroup& group : noteGroupList())
        cboGroup->addItem(group.strName, group.lngGroupID);
    cboGroup->setCurrentIndex(0);
}

// Hides and disables the other list, then reruns the Send check for the list now shown.
void frmSendNote::optPerson_Click() {
    cboGroup->setEnabled(false);
    cboGroup->hide();
    cboNames->setEnabled(true);
    cboNames->show();
    cboNames_Click();
}

void frmSendNote::optGroup_Click() {
    cboNames->setEnabled(false);
    cboNames->hide();
    cboGroup->setEnabled(true);
    cboGroup->show();
    cboGroup_Click();
}

void frmSendNote::cboNames_Click() {
    // Send is off only in User mode with the placeholder (0) or no entry (-1) selected; for
    // example, index 0 disables it and index 3 enables it.
    cmdSend->setEnabled(!(optPerson->isChecked() && cboNames->currentIndex() <= 0));
}

void frmSendNote::cboGroup_Click() {
    cmdSend->setEnabled(!(optGroup->isChecked() && cboGroup->currentIndex() <= 0));
}

// Looks the user up by id; the placeholder's -1 can never match because ids of 0 or below are
// rejected first. When the user is not found, this returns false and leaves both the selection and
// the mode unchanged.
bool frmSendNote::selectUser(qint32 lngUserID) {
    // For example, an id of 0 gives index -1 and returns false, and an id listed at index 4
    // selects entry 4.
    const int index = lngUserID > 0 ? cboNames->findData(lngUserID) : -1;
    if (index <= 0)
        return false;
    {
        const QSignalBlocker blocker(cboNames);
        cboNames->setCurrentIndex(index);
    }
    optPerson->setChecked(true);
    optPerson_Click();
    return true;
}

void frmSendNote::NoteFor(const QString& strRecipient) {
    trapped("frmSendNote.NoteFor", [&] {
        // Exact name match. Index 0 is skipped, so the placeholder text itself selects nothing,
        // and the focus moves to the subject only when a user was selected.
        const int index = cboNames->findText(strRecipient, Qt::MatchExactly);
        if (index > 0 && selectUser(cboNames->itemData(index).toInt()))
            txtSubject->setFocus();
    });
}

// Prefixes the subject and quotes the earlier note under its sender's name and time; shownLines
// turns stored CRLF pairs into plain newlines for the box.
void frmSendNote::answerNote(const QString& strPrefix, const QString& strSubject, const QString& strMessage,
                             const QString& strDateTime, qint32 lngOrigSender) {
    txtSubject->setText(prefixedSubject(strSubject, strPrefix));
    txtMessage->setText(shownLines(quoteBlock(getUserName(lngOrigSender), strDateTime, strMessage)));
}

void frmSendNote::ReplyTo(const QString& strSubject, const QString& strMessage, const QString& strDateTime,
                          qint32 lngOrigSender) {
    trapped("frmSendNote.ReplyTo", [&] {
        // The reply goes to the sender when listed; otherwise the recipient is left for the user
        // to choose.
        selectUser(lngOrigSender);
        answerNote(QStringLiteral("RE:"), strSubject, strMessage, strDateTime, lngOrigSender);
        // The cursor goes to the start so the reply is typed above the quoted block.
        QTextCursor start = txtMessage->textCursor();
        start.movePosition(QTextCursor::Start);
        txtMessage->setTextCursor(start);
        txtMessage->setFocus();
    });
}

void frmSendNote::ForwardTo(const QString& strSubject, const QString& strMessage, const QString& strDateTime,
                            qint32 lngOrigSender) {
    trapped("frmSendNote.ForwardTo", [&] {
        // A forward leaves the recipient open, so the focus goes to the name list.
        answerNote(QStringLiteral("FWD:"), strSubject, strMessage, strDateTime, lngOrigSender);
        cboNames->setFocus();
    });
}

// Called by refresh passes, including the one sendTo starts, so switching notes off closes an open
// composer.
void frmSendNote::formRefresh() {
    if (!gobjDBAdmin.mbEnableNotes)
        formClose();
}

// In Group mode the members are looked up when Send is pressed, not when the group was picked. In
// User mode the id is checked again with isRecipientUser and returned as decimal text; for
// example, id 42 gives "42".
QString frmSendNote::chosenRecipients() {
    if (optGroup->isChecked()) {
        // An empty optional means the group could not be found.
        const auto members = groupRecipientIDs(selectedEntryID(cboGroup));
        // A group that is gone, or that has nobody left to receive the note, names no recipient.
        if (!members || members->isEmpty()) {
            refuseRecipient(cboGroup);
            return QString();
        }
        return recipientText(*members);
    }
    const qint32 id = selectedEntryID(cboNames);
    if (!isRecipientUser(id)) {
        refuseRecipient(cboNames);
        return QString();
    }
    return QString::number(id);
}

// The checks run in order: placeholder recipients, then content (either a subject or a message is
// enough), then the recipient ids. Only a non-empty recipient string leads to a send. The
// placeholder checks run even though Send is normally disabled in that state.
void frmSendNote::cmdSend_Click() {
    trapped("frmSendNote.cmdSend_Click", [this] {
        if (optPerson->isChecked() && cboNames->currentIndex() <= 0)
            return refuseRecipient(cboNames);
        if (optGroup->isChecked() && cboGroup->currentIndex() <= 0)
            return refuseRecipient(cboGroup);
        // For example, an empty subject with the message "hi" passes; both empty stops here.
        if (txtSubject->text().isEmpty() && txtMessage->text().isEmpty()) {
            msgBox(QStringLiteral("You must enter in a subject or a message."), BoxButtons::OK, BoxIcon::Exclamation);
            txtSubject->setFocus();
            return;
        }
        const QString recipients = chosenRecipients();
        if (!recipients.isEmpty())
            sendTo(recipients);
    });
}

void frmSendNote::sendTo(const QString& strRecipients) {
    // The message boxes below run their own event loop, and the window deletes itself on unload,
    // so self shows whether it still exists afterwards.
    const QPointer<frmSendNote> self = this;
    if (chkOnlyOnline->isChecked()) {
        // A live note travels only in the notification and is never stored.
        const QDateTime moment = now();
        // Date and time texts come from one moment, so they always agree with each other.
        if (sendNotification(strRecipients, modeNumber(NotificationMode::LiveNote), datetext::date(moment.date()),
                             datetext::time(moment.time()), txtSubject->text(), txtMessage->text())) {
            msgBox(kNoteTexts.strSent, BoxButtons::OK, BoxIcon::Information);
            if (self)
                unloadForm(QDialog::Accepted);
            return;
        }
        // A failed notification leaves the window open with its contents, so Send can be tried
        // again.
        msgBox(kNoteTexts.strNotSent, BoxButtons::OK, BoxIcon::Exclamation);
        return;
    }
    const PostOutcome outcome = sendNote(strRecipients, txtSubject->text(), txtMessage->text());
    // A note that was not stored keeps the window open so the user can retry.
    if (!outcome.stored()) {
        msgBox(kNoteTexts.strNotSent, BoxButtons::OK, BoxIcon::Exclamation);
        return;
    }
    // Stored is sent: recipients that missed the announcement find the note at their next pass, so the window
    // closes and a second Send can never store it twice.
    msgBox(resultText(outcome, kNoteTexts), BoxButtons::OK, BoxIcon::Information);
    // Refreshes every open form after the note is stored.
    refreshPass().formRefreshAll(false);
    // The pass may have closed this window already (notes switched off meanwhile).
    if (self)
        self->unloadForm(QDialog::Accepted);
}
