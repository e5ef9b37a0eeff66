#pragma once

#include <QString>

class QTimer;

// Announced and unread messages: the received-message windows open them while the user is "IN".

// A note, phone message or vacation request was announced by its sender (a user name) with the date and time
// texts it was stored with: the kind's recordset is requeried and the counts redone; then, when the date and time
// have their exact forms ("mm/dd/yyyy", "hh:nn:ss AMPM") and the current user is "IN", the first record of that
// sender, date and time opens in a new window and the recount timer is re-armed for its kind. Nothing is said
// on a failure.
void getNewNote(const QString& strFrom, const QString& strDate, const QString& strTime);
void getNewPhoneMessage(const QString& strFrom, const QString& strDate, const QString& strTime);
void getNewVacationRequest(const QString& strFrom, const QString& strDate, const QString& strTime);

// Opens every unread phone message, then note, then vacation request, each in a new window, after asking first
// when bolPrompt is true; minimises the main window first when there is something unread. The number of windows
// opened; 0 when the user declined or nothing was unread; -1 on a failure.
qint32 getAllNewMessages(bool bolPrompt);

// The Open New Messages commands: all unread messages, or a box saying there are none.
void mnuOpenNewMessages_Click();

// tmrUpdateMessageCount (5000 ms, armed by the first message opened and never stopped again): requeries the
// message recordsets whose digits ("1" notes, "2" phone messages, "3" vacation requests) its "Tag" property
// collected, empties it and recounts. A failed requery keeps the digits for the next tick.
QTimer& tmrUpdateMessageCount();
void tmrUpdateMessageCount_Timer();
