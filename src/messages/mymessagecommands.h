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

// Deletes one listed message by its key and, when that worked, reads the kind's shared recordset again. A post is
// deleted only while the current user is its creator; an id that no such row holds deletes nothing and succeeds.
// False when the statement failed (after its own error box) or the delete could not be built.
bool deleteListedMessage(MessageKind kind, qint32 lngID);
