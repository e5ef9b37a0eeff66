#pragma once

#include <QString>

// Composers that answer one of the current user's stored notes, found by its id: a reply to the note's sender
// (by the sender id stored with the note) or a forward. Nothing opens when the current user's notes, as last
// read, do not hold the note. Neither marks the note read.
void openNoteReply(qint32 lngNoteID);
void openNoteForward(qint32 lngNoteID);

// A new note or phone message composer, the user of that name preselected unless the name is empty.
void openNoteComposer(const QString& strRecipient);
void openPhoneComposer(const QString& strRecipient);
