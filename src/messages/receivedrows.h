#pragma once

#include <QString>
#include <array>
#include <optional>

class Recordset;
struct classTableFields;

// The current user's received notes and phone messages as their windows show them, read by id from the shared
// recordsets, and the steps that follow a change of them.

struct StoredNote {
    qint32 lngNoteID = -1;
    qint32 lngFromID = -1;
    qint32 lngToID = -1;
    QString strSubject;
    QString strMessage;
    QString strTime; // as stored, normally "hh:nn:ss AMPM"
    QString strDate; // as stored, normally "mm/dd/yyyy"
    bool bolRead = false;
};

struct StoredPhoneMessage {
    qint32 lngPMID = -1;
    qint32 lngForID = -1;
    qint32 lngTakenByID = -1;
    QString strFrom;
    QString strFrom2;
    QString strCalledAt; // the time as stored: normally "hh:nn:ss AMPM", or what was typed
    QString strCalledOn;
    QString strPhone;
    QString strExtension;
    QString strMobile;
    QString strFax;
    QString strMessage;
    std::array<qint32, 8> lngRequests{}; // the request flags in column order (P3 to P10)
    bool bolRead = false;
};

// Nothing when the current user's messages, as last read, do not hold the id.
std::optional<StoredNote> findStoredNote(qint32 lngNoteID);
std::optional<StoredPhoneMessage> findStoredPhoneMessage(qint32 lngPMID);

// Sets the read flag of the row; true when the statement ran (also when no row has the id any more).
bool markNoteRead(qint32 lngNoteID);
bool markPhoneMessageRead(qint32 lngPMID);

// Stores a note that came only in a notification as a read note of the current user. Each text is cut to the
// width of its column, so that a long text from the network never makes the row fail. True when stored.
bool saveLiveNote(qint32 lngFromID, const QString& strSubject, const QString& strMessage, const QString& strTime,
                  const QString& strDate);

// The text cut to the number of characters that the field's column holds.
QString cutToColumn(const QString& text, const classTableFields& field);

// After a message of the kind was marked read, stored or deleted: its shared recordset read again, the main
// window's icon redone when asked, a visible message list rebuilt and the counts redone.
void noteRowsChanged(bool bolSetIcon);
void phoneRowsChanged(bool bolSetIcon);
