/*
 * Connects notifications and the debug trace to the main window. A handler object passes each
 * notification callback to the free function of the same name. A connection to the menus' change
 * signal keeps the debug sink in step with the Net Listen item's check. Install sets the handler,
 * drops any earlier connection before making a new one, and applies the current check at once.
 * Uninstall clears the handler, the connection and the sink.
 */
#include "mainwindow/mainnotifications.h"

#include "mainwindow/announcedmessages.h"
#include "mainwindow/dbsession.h"
#include "mainwindow/neighbours.h"
#include "net/notificationhandler.h"
#include "session/mainmenus.h"
#include "startup/loadAdminSettings.h"
#include "util/debuglog.h"

#include <QMetaObject>

namespace {

class MainNotifications : public NotificationHandler {
public:
    void openNoteIndirect(qint32 lngSenderID, const QString& strTime, const QString& strDate, const QString& strSubject,
                          const QString& strMessage) override {
        receivedMessages().openNoteIndirect(lngSenderID, strTime, strDate, strSubject, strMessage);
    }
    void getNewNote(const QString& strName, const QString& strDate, const QString& strTime) override {
        ::getNewNote(strName, strDate, strTime);
    }
    void getNewPhoneMessage(const QString& strName, const QString& strDate, const QString& strTime) override {
        ::getNewPhoneMessage(strName, strDate, strTime);
    }
    void getNewVacationRequest(const QString& strName, const QString& strDate, const QString& strTime) override {
        ::getNewVacationRequest(strName, strDate, strTime);
    }
    void userDisconnect() override { ::userDisconnect(); }
    void mnuConnect_Click() override { ::mnuConnect_Click(); }
    void loadAdminSettings() override { ::loadAdminSettings(); }
};

MainNotifications g_notifications;
QMetaObject::Connection g_netListen;

// Every menu change arrives here; only the Net Listen item matters.
void followNetListenCheck(const QString& name) {
    if (name != u"mnuDebugWindow")
        return;
    if (isMenuItemChecked(name))
        setDebugSink([](const QString& strEntry) { viewerWindows().netListenLine(strEntry); });
    else
        setDebugSink({});
}

} // namespace

void installMainNotifications() {
    setNotificationHandler(&g_notifications);
    // Disconnecting first keeps a single connection, so a second install does not double each
    // call.
    QObject::disconnect(g_netListen);
    g_netListen = QObject::connect(&mainMenus(), &MainMenus::changed, followNetListenCheck);
    // Applies the item's present state, since the signal only reports later changes.
    followNetListenCheck(QStringLiteral("mnuDebugWindow"));
}

void uninstallMainNotifications() {
    setNotificationHandler(nullptr);
    QObject::disconnect(g_netListen);
    setDebugSink({});
}
