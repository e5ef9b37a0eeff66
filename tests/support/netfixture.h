#pragma once

#include "net/datagram.h"
#include "net/notificationhandler.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

// Records what the notifications made the program do, one text per action: "name|arguments|...".
class RecordingHandler : public NotificationHandler {
public:
    void openNoteIndirect(qint32 lngSenderID, const QString& strTime, const QString& strDate, const QString& strSubject,
                          const QString& strMessage) override;
    void getNewNote(const QString& strName, const QString& strDate, const QString& strTime) override;
    void getNewPhoneMessage(const QString& strName, const QString& strDate, const QString& strTime) override;
    void getNewVacationRequest(const QString& strName, const QString& strDate, const QString& strTime) override;
    void userDisconnect() override;
    void mnuConnect_Click() override;
    void loadAdminSettings() override;

    QStringList calls;
};

// Sender look-ups answered by two functions; an empty one keeps the refusing default.
class FunctionSenders : public SenderLookups {
public:
    FunctionSenders(std::function<QString(qint32)> name, std::function<qint32(qint32)> level)
        : m_name(std::move(name)), m_level(std::move(level)) {}
    QString userName(qint32 id) override { return m_name ? m_name(id) : SenderLookups::userName(id); }
    qint32 adminLevel(qint32 id) override { return m_level ? m_level(id) : SenderLookups::adminLevel(id); }

private:
    std::function<QString(qint32)> m_name;
    std::function<qint32(qint32)> m_level;
};

// The counters, the token state and the wait flag in one comparable value.
struct NetState {
    qint32 network, received, sent, holder;
    QString tokenDate, tokenTime, refreshDate, refreshTime;
    bool holding, waiting;
    bool operator==(const NetState&) const = default;
};
NetState netState();
void PrintTo(const NetState& s, std::ostream* os);

// Debug mode on, with the trace in a folder of its own, while it lives.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    QString text() const;

private:
    QTemporaryDir m_dir;
};

// Runs the event loop until the condition holds or the time is up; whether it holds.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 3000);
// Runs the event loop until no announcement waits to act; whether that came in time.
bool settle(int milliseconds = 3000);

// A client of database "DB-ONE" as user 5 on 10.0.0.5, port 47310, random wait 3 seconds; the settings, the
// counters, the token state, the handler and the sender look-ups are put back and queued announcements dropped
// afterwards.
class NetTest : public testing::Test {
protected:
    // Tests of one program may run at once in one network: each test that sends sets a port of its own.
    static constexpr qint32 kPort = 47310;
    static inline const QString kOwnAddress = QStringLiteral("10.0.0.5");
    static inline const QString kOtherAddress = QStringLiteral("10.0.0.9");

    void SetUp() override;
    void TearDown() override;

    // A datagram from user 9 on another computer to everybody, sealed for this database, with the given changes.
    static NotificationDatagram fields(qint32 mode);
    static QByteArray sealed(const NotificationDatagram& d) { return packNotification(d.join()); }

    RecordingHandler handler;

private:
    classDBAdmin m_admin;
    classMyPreferences m_preferences;
    QByteArray m_localIP;
};
