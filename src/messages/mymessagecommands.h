#pragma once

#include "messages/mymessagelist.h"

#include <QString>

// What the message list's commands say and do for each kind of message.

// The message boxes of a kind.
struct MessageKindTexts {
    QString strDeleteQuestion;
    QString strDeleteFailed;
    QString strNoReply;   // "" for a note, which can be answered
    QString strNoForward; // "" for a note
};
const MessageKindTexts& messageKindTexts(MessageKind kind);

// The answers to a command given without a selected message.
inline const QString kSelectToOpen = QStringLiteral("Please select a message to open.");
inline const QString kSelectToDelete = QStringLiteral("Please select a message to delete.");
inline const QString kSelectToReply = QStringLiteral("Please select a message to reply to.");
inline const QString kSelectToForward = QStringLiteral("Please select a message to forward.");

// Deletes one listed message by its key and, when that worked, reads the kind's shared recordset again. Only a
// message of the current user's own list is deleted: a note, phone message or vacation request sent to him, a
// post he created; an id that no row holds deletes nothing and succeeds. False, with nothing deleted and no box,
// for another user's message; false when the statement failed (after its own error box) or the delete could not
// be built.
bool deleteListedMessage(MessageKind kind, qint32 lngID);
