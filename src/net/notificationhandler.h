#pragma once

#include <QString>

// What a received notification makes the rest of the program do. The main window installs its own; every
// action does nothing until one is installed.
class NotificationHandler {
public:
    virtual ~NotificationHandler() = default;
    // Live note: show it in a new received-note window; it is not stored.
    virtual void openNoteIndirect(qint32 lngSenderID, const QString& strTime, const QString& strDate,
                                  const QString& strSubject, const QString& strMessage);
    // A note, phone message or vacation request was stored: requery, recount, open it.
    virtual void getNewNote(const QString& strName, const QString& strDate, const QString& strTime);
    virtual void getNewPhoneMessage(const QString& strName, const QString& strDate, const QString& strTime);
    virtual void getNewVacationRequest(const QString& strName, const QString& strDate, const QString& strTime);
    // Set gbolUserDisconnected and take the client offline (frmMain.terminateDBConnection).
    virtual void userDisconnect();
    // The Connect command (frmMain.mnuConnect_Click).
    virtual void mnuConnect_Click();
    // Reload the database-wide settings; the result is not used.
    virtual void loadAdminSettings();
};

// Installs a handler (not owned) and gives back the previous one; nullptr restores the handler that does nothing.
NotificationHandler* setNotificationHandler(NotificationHandler* handler);
NotificationHandler& notificationHandler();

// Who sent a notification, from the database's users: the name (getUserName) and the administrator level
// (getUserAdminLevel of that name: 0 none, 1 partial, 2 full). Until the user look-ups are installed every sender
// is unknown ("<UNKOWN>", "<SYSTEM>" for 0, "<NO USER>" for -1) and no administrator, so nothing that needs a
// known or privileged sender is acted on.
class SenderLookups {
public:
    virtual ~SenderLookups() = default;
    virtual QString userName(qint32 lngUserID);
    virtual qint32 adminLevel(qint32 lngUserID);
};
// Installs look-ups (not owned) and gives back the previous ones; nullptr restores the refusing default.
SenderLookups* setSenderLookups(SenderLookups* lookups);
QString senderName(qint32 lngUserID);
// A user of the database (an id of 1 or more with a name).
bool isKnownSender(qint32 lngUserID);
bool isFullAdministratorSender(qint32 lngUserID);
