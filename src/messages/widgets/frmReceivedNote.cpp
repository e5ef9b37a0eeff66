/*
 * Shows one received note in its own modeless window: either a stored note read from the database,
 * or a live note held only in the window's boxes until the user saves it. The static openers build
 * the window and fill it through openNote or openNoteIndirect, which count it in
 * glngNoteWindowCount; the cascade placement reads that count and formUnload gives it back. Hidden
 * boxes keep the time, date and note id. An id of kLiveNoteID marks a live note, and that decides
 * whether Save stores it, whether Delete touches the database and whether closing asks first.
 * After each message box or rows refresh, the code checks a QPointer before it touches the window
 * again.
 */
#include "messages/widgets/frmReceivedNote.h"

#include "db/modBrevantixDBUtilities.h"
#include "db/modBrevantixGets.h"
#include "dictionary/fields.h"
#include "messages/receivedrows.h"
#include "messages/widgets/frmSendNote.h"
#include "messages/widgets/messagewindowlook.h"
#include "platform/boxes.h"
#include "posting/postnotes.h"
#include "session/classDBAdmin.h"
#include "toolkit/widgets/cascadeplace.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/multilinetextbox.h"
#include "toolkit/widgets/twips.h"
#include "util/trap.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// Raised once by each window that opens a note and lowered in formUnload; placeByCascade reads it
// before the raise, so a new window takes the slot after the windows already open.
qint32 glngNoteWindowCount = 0;

namespace {

constexpr quint32 kNoteColour = 0xC0FFC0;
constexpr qint32 kCascadeLeft = 1000;
// The id box text that marks a live note: openNoteIndirect writes it and isLiveNote compares
// against it.
const QString kLiveNoteID = QStringLiteral("0");
const QString kTryAgain =
    QStringLiteral("  Please try again.  If the problem persists, please contact your Network Administrator.");

// False for the two placeholder names; together with a non-positive sender id, this keeps Reply
// and Forward disabled.
bool isNamedUser(const QString& strName) {
    return strName != u"<UNKOWN>" && strName != u"<SYSTEM>";
}

} // namespace

frmReceivedNote::frmReceivedNote(QWidget* parent) : QDialog(parent, kMessageWindowFlags), FormWindow(this) {
    setObjectName(QStringLiteral("frmReceivedNote"));
    setWindowTitle(QStringLiteral("Recieved Note"));
    setMessageWindowIcon(this, Picture::Note);
    paintMessageWindow(this, kNoteColour);

    txtFrom = makeTextBox(this, "txtFrom", fieldE9.lngMaxLengthField, true);
    txtSubject = makeTextBox(this, "txtSubject", fieldN6.lngMaxLengthField, true);
    // The Sent At box shows time, a space and date, so its limit is both field lengths plus one
    // for the space.
    txtSentAt = makeTextBox(this, "txtSentAt", fieldN1.lngMaxLengthField + fieldN7.lngMaxLengthField + 1, true);
    for (QLineEdit* box : {txtFrom, txtSubject, txtSentAt})
        box->setMinimumWidth(twips(2895));
    txtMessage = new MultiLineTextBox(this);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setMaxLength(fieldN4.lngMaxLengthField);
    txtMessage->setReadOnly(true);
    txtMessage->setMinimumSize(twipsSize(3675, 1395));
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtTime = makeTextBox(this, "txtTime", fieldN7.lngMaxLengthField, true);
    txtDate = makeTextBox(this, "txtDate", fieldN1.lngMaxLengthField, true);
    txtNoteID = makeTextBox(this, "txtNoteID", fieldN3.lngMaxLengthField, true);
    // These boxes are never shown; they keep the parts of the sent time and the note id for Reply,
    // Forward and Delete.
    for (QLineEdit* hidden : {txtTime, txtDate, txtNoteID})
        hidden->hide();

    lblStatus = makeLabel(this, "lblStatus", QString());
    QFont bold = lblStatus->font();
    bold.setBold(true);
    lblStatus->setFont(bold);
    // Room for the longest status, so that the window need not grow when notes are switched off.
    lblStatus->setText(QStringLiteral("Note system disabled"));
    lblStatus->setMinimumWidth(qMax(twips(1215), lblStatus->sizeHint().width()));
    lblStatus->clear();
    cmdForward = makeButton(this, "cmdForward", QStringLiteral("&Forward"));
    cmdReply = makeButton(this, "cmdReply", QStringLiteral("&Reply"));
    cmdDelete = makeButton(this, "cmdDelete", QStringLiteral("&Delete"));
    cmdSave = makeButton(this, "cmdSave", QStringLiteral("&Save"));
    for (QPushButton* button : {cmdForward, cmdReply, cmdDelete, cmdSave}) {
        button->setMinimumSize(twipsSize(1095, 315));
        // With auto-default off on every button, Enter goes only to Save, the one default button.
        button->setAutoDefault(false);
    }
    cmdSave->setDefault(true);

    auto* fields = new QGridLayout;
    const auto addField = [&](int row, const char* name, const QString& caption, QLineEdit* box) {
        fields->addWidget(makeLabel(this, name, caption), row, 0, Qt::AlignRight | Qt::AlignVCenter);
        fields->addWidget(box, row, 1);
    };
    addField(0, "lblFrom", QStringLiteral("From:"), txtFrom);
    addField(1, "lblSubject", QStringLiteral("Subject:"), txtSubject);
    addField(2, "lblSentAt", QStringLiteral("Sent At:"), txtSentAt);
    fields->setColumnStretch(1, 1);
    auto* commands = new QGridLayout;
    commands->addWidget(lblStatus, 0, 0, 2, 1, Qt::AlignTop);
    commands->addWidget(cmdForward, 0, 1);
    commands->addWidget(cmdReply, 0, 2);
    commands->addWidget(cmdDelete, 1, 1);
    commands->addWidget(cmdSave, 1, 2);
    commands->setColumnStretch(0, 1);
    auto* layout = new QVBoxLayout(this);
    // The window takes the layout's size and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(fields);
    layout->addWidget(makeLabel(this, "lblMessage", QStringLiteral("Message:")));
    layout->addWidget(txtMessage);
    layout->addLayout(commands);

    connect(cmdReply, &QPushButton::clicked, this, [this] { cmdReply_Click(); });
    connect(cmdForward, &QPushButton::clicked, this, [this] { cmdForward_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });

    // The window is loaded and placed before any note fills it, so its cascade slot comes from the
    // windows already open. formRefresh then runs while the sender is still unknown, so Reply and
    // Forward start disabled until an opener refreshes again.
    loadForm();
    placeByCascade();
    formRefresh();
}

void frmReceivedNote::placeByCascade() {
    // Sizing first lets placeOnCascade work with the window's final size.
    adjustSize();
    placeOnCascade(*this, glngNoteWindowCount, kCascadeLeft);
}

frmReceivedNote* frmReceivedNote::openStored(qint32 lngNoteID) {
    // The note is looked up before a window exists, so a missing note creates nothing.
    if (!findStoredNote(lngNoteID))
        return nullptr;
    auto* window = new frmReceivedNote;
    window->setDeleteOnUnload(true);
    const QPointer<frmReceivedNote> guard = window;
    // openNote can fail, or the window can be lost behind a message box; a window that survives is
    // unloaded, and the caller gets nullptr either way.
    if (!window->openNote(lngNoteID)) {
        if (guard)
            guard->unloadForm();
        return nullptr;
    }
    // The guard yields nullptr if the window was destroyed after openNote returned true.
    return guard;
}

frmReceivedNote* frmReceivedNote::openLive(qint32 lngFromID, const QString& strTime, const QString& strDate,
                                           const QString& strSubject, const QString& strMessage) {
    auto* window = new frmReceivedNote;
    window->setDeleteOnUnload(true);
    window->openNoteIndirect(lngFromID, strTime, strDate, strSubject, strMessage);
    return window;
}

void frmReceivedNote::showNote(const QString& strFrom, const QString& strSubject, const QString& strTime,
                               const QString& strDate, const QString& strMessage) {
    show();
    txtFrom->setText(strFrom);
    txtSubject->setText(strSubject);
    txtTime->setText(strTime);
    txtDate->setText(strDate);
    txtSentAt->setText(strTime + QLatin1Char(' ') + strDate);
    txtMessage->setText(shownLines(strMessage));
    // m_lngFromID must be set before this call. The sender counts as known only when the id is
    // above zero and the name is not a placeholder; for example, id 0 or the name "<SYSTEM>"
    // leaves Reply and Forward disabled.
    m_bolSenderKnown = m_lngFromID > 0 && isNamedUser(strFrom);
}

bool frmReceivedNote::openNote(qint32 lngNoteID) {
    // Trapped with false as the result, so an error counts as a failed open.
    return trapped("frmReceivedNote.openNote", false, [&] {
        // The note is read again here, so the window shows it as it is now rather than as
        // openStored found it.
        const std::optional<StoredNote> note = findStoredNote(lngNoteID);
        if (!note)
            return false;
        // Set before showNote, which reads it to decide whether the sender is known.
        m_lngFromID = note->lngFromID;
        showNote(getUserNameFromDB(note->lngFromID), note->strSubject, note->strTime, note->strDate, note->strMessage);
        txtNoteID->setText(QString::number(lngNoteID));
        // The flag lets formUnload lower the count once, and only for windows that raised it.
        m_bolCounted = true;
        ++glngNoteWindowCount;
        const QPointer<frmReceivedNote> self = this;
        // Only an unread note is marked. After marking, the note rows are refreshed with true and
        // this window is brought forward again if it still exists. If marking fails, the user is
        // told, but the note stays open and the open still succeeds.
        if (!note->bolRead) {
            if (markNoteRead(lngNoteID)) {
                noteRowsChanged(true);
                if (self)
                    activateWindow();
            } else {
                msgBox(QStringLiteral("The Note could not be opened.") + kTryAgain, BoxButtons::OK,
                       BoxIcon::Exclamation);
            }
        }
        if (self)
            formRefresh();
        // False only when the window went away during the refresh or the message box.
        return bool(self);
    });
}

void frmReceivedNote::openNoteIndirect(qint32 lngFromID, const QString& strTime, const QString& strDate,
                                       const QString& strSubject, const QString& strMessage) {
    trapped("frmReceivedNote.openNoteIndirect", [&] {
        m_lngFromID = lngFromID;
        showNote(getUserNameFromDB(lngFromID), strSubject, strTime, strDate, strMessage);
        // A live note has no stored id, so the box takes the marker that isLiveNote tests.
        txtNoteID->setText(kLiveNoteID);
        m_bolCounted = true;
        ++glngNoteWindowCount;
        formRefresh();
    });
}

bool frmReceivedNote::isLiveNote() const {
    return txtNoteID->text() == kLiveNoteID;
}

void frmReceivedNote::formRefresh() {
    // With notes switched off, the status shows and Reply and Forward are disabled; with them on,
    // both buttons also need a known sender.
    const bool enabled = gobjDBAdmin.mbEnableNotes;
    lblStatus->setText(enabled ? QString() : QStringLiteral("Note system disabled"));
    cmdReply->setEnabled(enabled && m_bolSenderKnown);
    cmdForward->setEnabled(enabled && m_bolSenderKnown);
}

void frmReceivedNote::cmdReply_Click() {
    trapped("frmReceivedNote.cmdReply_Click", [this] {
        // The sent time is passed as date, a space and time, together with the id of the sender
        // the note came from.
        frmSendNote::create()->ReplyTo(txtSubject->text(), txtMessage->text(),
                                       txtDate->text() + QLatin1Char(' ') + txtTime->text(), m_lngFromID);
    });
}

void frmReceivedNote::cmdForward_Click() {
    trapped("frmReceivedNote.cmdForward_Click", [this] {
        frmSendNote::create()->ForwardTo(txtSubject->text(), txtMessage->text(),
                                         txtDate->text() + QLatin1Char(' ') + txtTime->text(), m_lngFromID);
    });
}

bool frmReceivedNote::saveLiveNote() {
    return trapped("frmReceivedNote.saveLiveNote", false, [this] {
        // Stores the live note from the box contents and the sender id, and on success refreshes
        // the note rows with false; on failure the note stays unsaved in the window.
        if (::saveLiveNote(m_lngFromID, txtSubject->text(), txtMessage->text(), txtTime->text(), txtDate->text())) {
            noteRowsChanged(false);
            return true;
        }
        msgBox(kNoteNotSaved, BoxButtons::OK, BoxIcon::Exclamation);
        return false;
    });
}

void frmReceivedNote::cmdSave_Click() {
    const QPointer<frmReceivedNote> self = this;
    // A live note must be stored before the window closes, and if storing fails the window stays
    // open with the note; a stored note just closes.
    if (isLiveNote() && !saveLiveNote())
        return;
    if (self)
        unloadForm();
}

void frmReceivedNote::cmdDelete_Click() {
    trapped("frmReceivedNote.cmdDelete_Click", [this] {
        const QPointer<frmReceivedNote> self = this;
        // A live note is not in the database, so Delete only unloads the window, with no
        // confirmation here.
        if (isLiveNote())
            return unloadForm();
        if (msgBox(QStringLiteral("Are you sure you want to delete this note?"), BoxButtons::YesNo) != BoxResult::Yes)
            return;
        // The window may have gone while the confirmation box was open.
        if (!self)
            return;
        // The stored id comes back from the hidden box; a failed delete keeps the window open.
        if (!deleteNote(txtNoteID->text().toInt())) {
            msgBox(QStringLiteral("The note could not be deleted.") + kTryAgain, BoxButtons::OK, BoxIcon::Exclamation);
            return;
        }
        noteRowsChanged(false);
        if (self)
            unloadForm();
    });
}

bool frmReceivedNote::promptSaveNote() {
    // On an error the trap returns true, so the close is cancelled and the live note is kept.
    return trapped("frmReceivedNote.promptSaveNote", true, [this] {
        const QPointer<frmReceivedNote> self = this;
        const BoxResult answer = msgBox(
            QStringLiteral("The note from ") + txtFrom->text() + QStringLiteral(" with the subject \"") +
                txtSubject->text() +
                QStringLiteral("\" has not yet been saved in the database.  Do you wish to save it now?  Choosing "
                               "'No' will delete the note permanently."),
            BoxButtons::YesNoCancel, BoxIcon::Question);
        // If the window went away while the box was open, there is nothing left to keep open.
        if (!self)
            return false;
        // Yes cancels the close only when saving failed, No lets the note go unsaved, and Cancel
        // keeps the window. For example, Yes with a failed save: saveLiveNote gives false, this
        // returns true, and the close is cancelled.
        if (answer == BoxResult::Yes)
            return !saveLiveNote();
        return answer != BoxResult::No;
    });
}

bool frmReceivedNote::formQueryUnload() {
    // True lets the unload go on: always for a stored note, and for a live note unless
    // promptSaveNote cancels it.
    return !isLiveNote() || !promptSaveNote();
}

void frmReceivedNote::formUnload() {
    // Clearing the flag after lowering means a second unload leaves the count alone.
    if (m_bolCounted)
        --glngNoteWindowCount;
    m_bolCounted = false;
}
