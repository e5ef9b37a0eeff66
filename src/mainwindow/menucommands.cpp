/*
 * Handlers for menu commands. They change the default user, show the preferences and reconnect
 * when those ask for it, and run the debug commands gated by the preference flag. They also open
 * the documentation and support addresses and start an e-mail to a user. Each failure is reported
 * in a message box and leaves things as they were. The default-user change asks for the new user's
 * login before switching anything. After the switch it releases a token this client holds, updates
 * the preferences, reloads the shared recordsets, refreshes the forms and opens new messages when
 * there are any.
 */
#include "mainwindow/menucommands.h"

#include "db/dbconnection.h"
#include "db/formtests.h"
#include "db/modBrevantixGets.h"
#include "dictionary/gobjFieldsByID.h"
#include "mainwindow/announcedmessages.h"
#include "mainwindow/dbsession.h"
#include "mainwindow/messagecounts.h"
#include "mainwindow/neighbours.h"
#include "mainwindow/refreshpass.h"
#include "net/token.h"
#include "platform/boxes.h"
#include "platform/weblinks.h"
#include "session/classMyPreferences.h"
#include "session/mainmenus.h"
#include "session/runstate.h"
#include "startup/startupports.h"

// Opened by the Online Documentation command; the failure message quotes it.
const QString kDocumentationAddress = QStringLiteral("https://support.brevantix.example/docs");
// Used by the Technical Support command as the recipient of a new message.
const QString kSupportEmailAddress = QStringLiteral("support@brevantix.example");

namespace {

bool checked(const char* item) {
    return isMenuItemChecked(QString::fromLatin1(item));
}

} // namespace

void mnuChangeDefaultUser_Click() {
    const QString name = startupWindows().setDefaultUser(false);
    // An empty name means the choice was cancelled; nothing changes.
    if (name.isEmpty())
        return;
    const qint32 id = getUserID(name);
    // A refused login leaves the user, the token and the recordsets as they were.
    if (!startupWindows().loginPrompt(id)) {
        msgBox(QStringLiteral("The default user could not be changed."), BoxButtons::OK, BoxIcon::Exclamation);
        return;
    }
    classMyPreferences& p = gobjMyPreferences;
    // Another workstation may run as the same user and hold the token: only this client's own claim is given up.
    if (gbolTokenHolder)
        releaseToken();
    p.strDefaultUser = name;
    p.lngUserID = id;
    if (isFormVisible(QStringLiteral("frmControlPanel")))
        statusBoard().selectInControlPanel(name);
    // Reloaded after the preferences hold the new user; the refresh and the message check below
    // follow it.
    setGlobalRecordsets();
    setGlobalRecordsetsMessages();
    msgBox(QStringLiteral("The default user has been changed to \"%1.\"").arg(name), BoxButtons::OK,
           BoxIcon::Information);
    formRefreshAll(false);
    // Opens the waiting messages only when the count is above zero.
    if (getNewMessageCount() > 0)
        getAllNewMessages(true);
}

void mnuPreferences_Click(const std::function<void()>& showPreferences) {
    // Cleared first, so a true left over from an earlier call cannot force a reconnect; the dialog
    // sets it when a reconnect is wanted.
    gbolReconnectPending = false;
    showPreferences();
    if (gbolReconnectPending) {
        // Disconnect then connect makes the changed preferences take effect on a fresh session.
        mnuDisconnect_Click();
        mnuConnect_Click();
        gbolReconnectPending = false;
    }
    // The refresh runs whether or not a reconnect happened.
    formRefreshAll(false);
}

bool debugCommandAllowed() {
    return gobjMyPreferences.mbEnableDebug;
}

void mnuNextAvailableFieldID_Click() {
    // A result of 0 means no empty slot is left.
    const qint32 slot = gobjFieldsByID.lowestEmptySlot();
    if (slot == 0)
        msgBox(QStringLiteral("No more available field IDs."), BoxButtons::OK, BoxIcon::Exclamation);
    else
        msgBox(QString::number(slot) + QStringLiteral(" is the next available field ID."), BoxButtons::OK,
               BoxIcon::Information);
}

void mnuSetDefaultUser_Click() {
    if (debugCommandAllowed())
        msgBox(startupWindows().setDefaultUser(true));
}

void mnuDBSetupWizard_Click() {
    if (!debugCommandAllowed())
        return;
    const QString path = startupWindows().runSetupWizard();
    // An empty path from the wizard means the database was not created.
    if (path.isEmpty())
        msgBox(QStringLiteral("The database could not be created."), BoxButtons::OK, BoxIcon::Exclamation);
    else
        msgBox(QStringLiteral("The database was successfully created: '") + path + QStringLiteral("'"), BoxButtons::OK,
               BoxIcon::Information);
}

void mnuStealthMode_Click() {
    // Shows the item's current check state as "True" or "False".
    msgBox(checked("mnuStealthMode") ? QStringLiteral("True") : QStringLiteral("False"));
}

void mnuOnlineDocumentation_Click() {
    if (!openWebAddress(kDocumentationAddress))
        msgBox(QStringLiteral("No program could open the address: ") + kDocumentationAddress, BoxButtons::OK,
               BoxIcon::Exclamation);
}

void mnuTechnicalSupport_Click() {
    if (!openMailTo(kSupportEmailAddress, QStringLiteral("Brevantix technical support request")))
        msgBox(QStringLiteral("No e-mail program could start a message to: ") + kSupportEmailAddress, BoxButtons::OK,
               BoxIcon::Exclamation);
}

void sendEmailTo(const QString& strUser) {
    // The address is trimmed first, so one made only of blanks counts as undefined.
    const QString address = getUserEmailByID(getUserID(strUser)).trimmed();
    if (!address.isEmpty() && isValidEmailAddress(address)) {
        openMailTo(address);
        // Returns after starting the message, so the error below is only reached without a usable
        // address.
        return;
    }
    msgBox(QStringLiteral("No Email address has been defined for \"%1\".").arg(strUser), BoxButtons::OK,
           BoxIcon::Exclamation);
}
