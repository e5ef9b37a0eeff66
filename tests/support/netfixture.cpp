/*
 * Support for the network tests: RecordingHandler turns each notification callback into one
 * "name|arg|..." text in calls, and netState snapshots the global counters and token fields so
 * tests can compare before and after. TraceCapture turns debug logging on with the program folder
 * pointed at a temporary folder. waitUntil and settle pump the event loop until a condition holds.
 * NetTest::SetUp saves the admin and preference globals and the local-address variable, then
 * installs a fixed client setup and the handler; TearDown drops queued announcements and puts all
 * of it back, so each test starts alike.
 */
#include "support/netfixture.h"

#include "net/announcementqueue.h"
#include "net/responsewait.h"
#include "net/token.h"
#include "platform/environment.h"
#include "session/statistics.h"
#include "support/dictionaryfixture.h"
#include "util/debuglog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <ostream>

void RecordingHandler::openNoteIndirect(qint32 lngSenderID, const QString& strTime, const QString& strDate,
                                        const QString& strSubject, const QString& strMessage) {
    // Fields come in the order id, time, date, subject, message, with the id written in decimal.
    calls << QStringList{"openNoteIndirect", QString::number(lngSenderID), strTime, strDate, strSubject, strMessage}
                 .join('|');
}
void RecordingHandler::getNewNote(const QString& strName, const QString& strDate, const QString& strTime) {
    calls << QStringList{"getNewNote", strName, strDate, strTime}.join('|');
}
void RecordingHandler::getNewPhoneMessage(const QString& strName, const QString& strDate, const QString& strTime) {
    calls << QStringList{"getNewPhoneMessage", strName, strDate, strTime}.join('|');
}
void RecordingHandler::getNewVacationRequest(const QString& strName, const QString& strDate, const QString& strTime) {
    calls << QStringList{"getNewVacationRequest", strName, strDate, strTime}.join('|');
}
void RecordingHandler::userDisconnect() {
    calls << "userDisconnect";
}
void RecordingHandler::mnuConnect_Click() {
    calls << "mnuConnect_Click";
}
void RecordingHandler::loadAdminSettings() {
    calls << "loadAdminSettings";
}

NetState netState() {
    // Aggregate initialisation, so the order must follow NetState's declaration: the three
    // counters, holder, four token texts, holding, waiting.
    return {glngNetworkMessages, glngMessagesReceived, glngMessagesSent,     glngTokenHolderID, gstrTokenDate,
            gstrTokenTime,       gstrTokenRefreshDate, gstrTokenRefreshTime, gbolTokenHolder,   gbolResponseWait};
}

void PrintTo(const NetState& s, std::ostream* os) {
    *os << "network " << s.network << ", received " << s.received << ", sent " << s.sent << ", holder " << s.holder
        << " (" << s.tokenDate.toStdString() << ' ' << s.tokenTime.toStdString() << " / " << s.refreshDate.toStdString()
        << ' ' << s.refreshTime.toStdString() << "), holding " << s.holding << ", waiting " << s.waiting;
}

TraceCapture::TraceCapture() {
    // The destructor undoes these two steps in the reverse order.
    setProgramFolder(m_dir.path());
    gobjMyPreferences.mbEnableDebug = true;
}

TraceCapture::~TraceCapture() {
    gobjMyPreferences.mbEnableDebug = false;
    setProgramFolder(QString());
}

QString TraceCapture::text() const {
    QFile trace(debugLogPath());
    // A trace file that is absent or cannot be read gives an empty text instead of a failure.
    return trace.open(QIODevice::ReadOnly) ? QString::fromUtf8(trace.readAll()) : QString();
}

bool waitUntil(const std::function<bool()>& condition, int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    // The condition is checked before the deadline, so one already true returns true even with
    // zero milliseconds; each pass waits up to 50 ms, so the deadline can be overrun by about that
    // much.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

bool settle(int milliseconds) {
    return waitUntil([] { return queuedAnnouncements() == 0 && !gbolResponseWait; }, milliseconds);
}

void NetTest::SetUp() {
    buildDictionaryOnce();
    m_admin = gobjDBAdmin;
    m_preferences = gobjMyPreferences;
    // An empty saved value is restored as unset, so set-but-empty and unset are treated alike.
    m_localIP = qgetenv("BREVANTIX_LOCAL_IP");
    qputenv("BREVANTIX_LOCAL_IP", kOwnAddress.toLatin1());
    gobjDBAdmin.strDatabaseID = QStringLiteral("DB-ONE");
    QString keys;
    // Characters run from code 33 to 122: i = 0 gives 33, i = 13 gives 33 + 91 % 90 = 34.
    for (int i = 0; i < 240; ++i)
        keys.append(QChar(char16_t(33 + (i * 7) % 90)));
    gobjDBAdmin.strKeys = keys;
    gobjDBAdmin.lngUDPPort = kPort;
    gobjDBAdmin.intRandomInterval = 3;
    gobjMyPreferences.lngUserID = 5;
    resetStatistics();
    glngTokenHolderID = 0;
    gbolTokenHolder = false;
    gstrTokenDate = gstrTokenTime = gstrTokenRefreshDate = gstrTokenRefreshTime = QString();
    setNotificationHandler(&handler);
}

void NetTest::TearDown() {
    // Dropped first, so no queued announcement acts after the handler is removed or under the
    // restored settings.
    dropQueuedAnnouncements();
    setNotificationHandler(nullptr);
    setSenderLookups(nullptr);
    gobjDBAdmin = m_admin;
    gobjMyPreferences = m_preferences;
    if (m_localIP.isEmpty())
        qunsetenv("BREVANTIX_LOCAL_IP");
    else
        qputenv("BREVANTIX_LOCAL_IP", m_localIP);
    resetStatistics();
}

NotificationDatagram NetTest::fields(qint32 mode) {
    // Only the mode varies; the database id matches the one SetUp installs.
    return {"9", kOtherAddress, "0", QString::number(mode), "06/14/2003", "09:05:33 AM", "DB-ONE", "Lunch", "At noon"};
}
