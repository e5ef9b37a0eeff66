#include "messages/widgets/listopeners.h"

#include "bulletin/widgets/frmBulletinBoardAddEdit.h"
#include "messages/widgets/frmReceivedNote.h"
#include "messages/widgets/frmReceivedPhone.h"
#include "messages/widgets/messageopeners.h"
#include "platform/port.h"

namespace {

MessageListOpeners g_fallback;
Port<MessageListOpeners> g_port{g_fallback};

} // namespace

void MessageListOpeners::openNote(qint32 lngNoteID) {
    frmReceivedNote::openStored(lngNoteID);
}

void MessageListOpeners::openPM(qint32 lngPMID) {
    frmReceivedPhone::openStored(lngPMID);
}

void MessageListOpeners::openPost(qint32 lngID, QWidget* parent) {
    frmBulletinBoardAddEdit::formOpenEdit(lngID, parent);
}

void MessageListOpeners::replyToNote(qint32 lngNoteID) {
    openNoteReply(lngNoteID);
}

void MessageListOpeners::forwardNote(qint32 lngNoteID) {
    openNoteForward(lngNoteID);
}

MessageListOpeners* setMessageListOpeners(MessageListOpeners* openers) {
    return g_port.install(openers);
}

MessageListOpeners& messageListOpeners() {
    return g_port.get();
}
