/*
 * Opens note composers from a stored note's id or from a recipient name. Each action runs inside
 * trapped, and a note that cannot be found opens nothing.
 */
#include "messages/widgets/messageopeners.h"

#include "messages/receivedrows.h"
#include "messages/widgets/frmSendNote.h"
#include "messages/widgets/frmSendPhone.h"
#include "util/trap.h"

namespace {

// Joins the stored date and time texts with one space, for the quote header.
QString sentAt(const StoredNote& note) {
    return note.strDate + QLatin1Char(' ') + note.strTime;
}

} // namespace

void openNoteReply(qint32 lngNoteID) {
    trapped("openNoteReply", [lngNoteID] {
        // The composer is created only after the note is found, so an unknown id leaves no empty
        // window.
        if (const std::optional<StoredNote> note = findStoredNote(lngNoteID))
            frmSendNote::create()->ReplyTo(note->strSubject, note->strMessage, sentAt(*note), note->lngFromID);
    });
}

void openNoteForward(qint32 lngNoteID) {
    trapped("openNoteForward", [lngNoteID] {
        if (const std::optional<StoredNote> note = findStoredNote(lngNoteID))
            frmSendNote::create()->ForwardTo(note->strSubject, note->strMessage, sentAt(*note), note->lngFromID);
    });
}

void openNoteComposer(const QString& strRecipient) {
    trapped("openNoteComposer", [&] {
        // The window is created and shown first, then prefilled; an empty name leaves the
        // placeholder selected.
        frmSendNote* window = frmSendNote::create();
        if (!strRecipient.isEmpty())
            window->NoteFor(strRecipient);
    });
}

void openPhoneComposer(const QString& strRecipient) {
    trapped("openPhoneComposer", [&] {
        frmSendPhone* window = frmSendPhone::create();
        if (!strRecipient.isEmpty())
            window->PhoneFor(strRecipient);
    });
}
