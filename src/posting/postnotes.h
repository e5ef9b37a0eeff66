#pragma once

#include "posting/postresult.h"

#include <QString>

// What the note windows tell the user after sending a note, and after saving a note that arrived unstored.
inline const PostTexts kNoteTexts{
    QStringLiteral("The note has been sent."),
    QStringLiteral("The note could not be sent.  Please try again.  If the problem persists, please contact your "
                   "Network Administrator.")};
inline const QString kNoteNotSaved = QStringLiteral(
    "The note could not be saved.  Please try again.  If the problem persists, please contact your Network "
    "Administrator.");

// Stores one note (one row of the notes table) for one recipient, its subject and message enciphered under the
// recipient's id. True when the row was stored; false, with nothing stored, for a recipient who is not a user.
// A failed statement has shown its own message; nothing else shows one.
bool insertNote(qint32 lngFrom, qint32 lngTo, const QString& strSubject, const QString& strMessage,
                const QString& strTime, const QString& strDate, qint32 lngRead);

// Sends a note from the current user to the recipients (user ids joined by "*"): one unread row each, all with
// the same date and time texts, then one notification to them all that carries those texts. A list that names
// nobody, or any recipient who is not a user, is refused before anything is stored. The rows are stored in one
// transaction: a row that cannot be stored ends the posting with none stored, and nothing is announced.
PostOutcome sendNote(const QString& strRecipients, const QString& strSubject, const QString& strMessage);
