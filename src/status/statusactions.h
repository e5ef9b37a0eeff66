#pragma once

#include <QString>

// The only writers of a user's status (E13), back-at time or day (E2) and memo (E11): each runs one UPDATE of the
// user's row in table E. Typed texts go in trimmed, with the stored quote exchange, as values the engine binds; a
// text longer than its column fails the statement. A failed statement shows the statement's own box and then
// "The status could not be updated. ..."; any other failure ends the action silently. Each gives whether its
// statement ran (a user that matches no row still counts as run). None writes the activity log, refreshes a
// window or sends a notification: the callers do what follows.

// By display name, for the windows and menus. The current user's own name (classMyPreferences.strDefaultUser)
// stands for the current user's id, any other name for the first user of that name. Someone who is no
// administrator (classMyPreferences.intAdmin neither 1 nor 2) may act on himself alone: for anybody else
// nothing runs and the refusal goes to the debug trace.
bool actionIn(const QString& strUser);
bool actionOut(const QString& strUser);
bool actionDND(const QString& strUser);
bool actionVACA(const QString& strUser, const QString& strTime);
bool actionBackAt(const QString& strUser, const QString& strTime);
bool actionClearMemo(const QString& strUser);
bool actionUpdateMemo(const QString& strUser, const QString& strMemo);
// Whether the current user may change that user's status: one's own name, or an administrator for anybody. A
// refusal goes to the debug trace.
bool mayChangeStatusOf(const QString& strUser);

// By employee id, for the program's own jobs (AutoLog, the vacation auto-update), which act for any user.
// actionIn: "IN" and the back-at text emptied; then, when stored, the current user's unread messages offered.
bool actionInByID(qint32 lngUserID);
// "OUT"; the back-at text stays.
bool actionOutByID(qint32 lngUserID);
// "DND" and the back-at text emptied.
bool actionDNDByID(qint32 lngUserID);
// "VACA", and the back-at text when strTime is not empty.
bool actionVACAByID(qint32 lngUserID, const QString& strTime);
// The back-at text; "OUT" too unless the user's status, as last loaded into the shared user recordset, is "VACA".
bool actionBackAtByID(qint32 lngUserID, const QString& strTime);
bool actionClearMemoByID(qint32 lngUserID);
bool actionUpdateMemoByID(qint32 lngUserID, const QString& strMemo);

// What actionIn asks of the main window once "IN" is stored: the current user's unread messages offered, with a
// question first. The main window installs it (not owned; nullptr restores the fallback, which offers nothing)
// and gets back the previous one.
class NewMessagesOffer {
public:
    virtual ~NewMessagesOffer() = default;
    virtual void offerNewMessages() {}
};
NewMessagesOffer* setNewMessagesOffer(NewMessagesOffer* offer);
