/*
 * Supplies the default actions behind the message list's rows, each handing straight to a
 * received-message window, the post editor or a note composer. A Port holds whichever set is
 * installed and falls back to the built-in one.
 */
#include "messages/widgets/listopeners.h"

#include "bulletin/widgets/frmBulletinBoardAddEdit.h"
#include "messages/widgets/frmReceivedNote.h"
#include "messages/widgets/frmReceivedPhone.h"
#include "messages/widgets/messageopeners.h"
#include "platform/port.h"

#include <QApplication>

namespace {

// Default set the port returns while nothing else is installed.
MessageListOpeners g_fallback;
Port<MessageListOpeners> g_port{g_fallback};

} // namespace

void MessageListOpeners::openNote(qint32 lngNoteID) {
    frmReceivedNote::openStored(lngNoteID);
}

void MessageListOpeners::openPM(qint32 lngPMID) {
    frmReceivedPhone::openStored(lngPMID);
}

void MessageListOpeners::openPost(qint32 lngID) {
    // The list lives in the main window, which is the active window while its row is opened.
    frmBulletinBoardAddEdit::formOpenEdit(lngID, QApplication::activeWindow());
}

void MessageListOpeners::replyToNote(qint32 lngNoteID) {
    openNoteReply(lngNoteID);
}

void MessageListOpeners::forwardNote(qint32 lngNoteID) {
    openNoteForward(lngNoteID);
}

MessageListOpeners* setMessageListOpeners(MessageListOpeners* openers) {
    // Hands back the set installed before this call.
    return g_port.install(openers);
}

MessageListOpeners& messageListOpeners() {
    return g_port.get();
}
