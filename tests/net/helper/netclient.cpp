// One simulated workstation for the multi-process net tests: the settings come from the arguments, the commands
// from standard input, one a line; what the notifications make it do goes to standard output, one a line.
//   brevantix_netclient USER DATABASE_FILE
// The database id, key list, port and longest response wait come from the settings row of the shared file, the
// notification secret from the file as a client reads it at connect.
// Commands: connect, note RECIPIENTS, flood COUNT RECIPIENTS (one note announcement sent COUNT times, the same
// bytes each time), other-db, tick, pass, advance MINUTES, state, exit, close.
#include "db/runners.h"
#include "db/valuecoding.h"
#include "dictionary/adminfields.h"
#include "dictionary/initDataDictionary.h"
#include "net/datagram.h"
#include "net/notificationhandler.h"
#include "net/notificationmode.h"
#include "net/notificationsocket.h"
#include "net/notifysecret.h"
#include "net/sendNotification.h"
#include "net/token.h"
#include "platform/clock.h"
#include "platform/connection.h"
#include "platform/datetext.h"
#include "platform/environment.h"
#include "platform/udpsocket.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/statistics.h"
#include "support/stdincommands.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

void say(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

class Printer : public NotificationHandler {
public:
    void getNewNote(const QString& strName, const QString& strDate, const QString& strTime) override {
        say(QStringLiteral("note %1 %2 %3").arg(strName, strDate, strTime));
    }
};

QString state() {
    return QStringLiteral("state holder=%1 holding=%2 net=%3 received=%4 sent=%5")
        .arg(glngTokenHolderID)
        .arg(int(gbolTokenHolder))
        .arg(glngNetworkMessages)
        .arg(glngMessagesReceived)
        .arg(glngMessagesSent);
}

// A note announcement from this client, naming the current database.
NotificationDatagram noteAnnouncement(const QString& recipients, const QDateTime& at) {
    return {QString::number(gobjMyPreferences.lngUserID),
            localIPAddress(),
            recipients,
            QStringLiteral("2"),
            datetext::date(at.date()),
            datetext::time(at.time()),
            gobjDBAdmin.strDatabaseID,
            QString(),
            QString()};
}

// A note announcement of another database, sealed with that database's id and keys.
void sendOtherDatabaseNote(const QDateTime& at) {
    const classDBAdmin mine = gobjDBAdmin;
    gobjDBAdmin.strDatabaseID = QStringLiteral("OTHER-DB");
    gobjDBAdmin.strKeys = QString(240, QLatin1Char('Q'));
    const QByteArray datagram = packNotification(noteAnnouncement(QStringLiteral("0"), at).join());
    gobjDBAdmin = mine;
    winsockUDPSendReceive()->sendData(datagram);
}

// One genuine note announcement and then copies of the very same bytes, as someone who recorded it would replay it.
void sendFlood(qint64 count, const QString& recipients, const QDateTime& at) {
    const QByteArray datagram = packNotification(noteAnnouncement(recipients, at).join());
    for (qint64 i = 0; i < count; ++i)
        winsockUDPSendReceive()->sendData(datagram);
    say(QStringLiteral("flooded"));
}

void run(const QString& line, FixedClock& clock) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString command = words.value(0);
    const QDateTime at = now();
    if (command == QLatin1String("connect")) {
        resetStatistics();
        forgetTokenHolder();
        claimToken();
    } else if (command == QLatin1String("note")) {
        sendNotification(words.value(1), modeNumber(NotificationMode::NewNote), datetext::date(at.date()),
                         datetext::time(at.time()), QStringLiteral("Lunch"), QStringLiteral("At noon"));
    } else if (command == QLatin1String("flood")) {
        sendFlood(words.value(1).toLongLong(), words.value(2), at);
    } else if (command == QLatin1String("other-db")) {
        sendOtherDatabaseNote(at);
    } else if (command == QLatin1String("tick")) {
        applyTokenRules();
    } else if (command == QLatin1String("pass")) {
        updateTokenHolder();
    } else if (command == QLatin1String("advance")) {
        clock.advanceSeconds(60 * words.value(1).toLongLong());
    } else if (command == QLatin1String("state")) {
        say(state());
    } else if (command == QLatin1String("exit")) {
        if (gbolTokenHolder)
            releaseToken();
        QCoreApplication::exit(0);
    } else if (command == QLatin1String("close")) {
        QCoreApplication::exit(0);
    }
}

// The settings the net layer needs, read from the settings row of the shared file as the settings load does.
bool loadNetSettings(const QString& path) {
    try {
        Recordset row = querySQLOnFile(QStringLiteral("SELECT A7, A24, A39, A45 FROM A"), path);
        if (row.eof())
            return false;
        auto value = [&row](const classTableFields& f) { return decodeFromDB(row.field(f.strName), f.lngID); };
        gobjDBAdmin.strDatabaseID = value(fieldA7).toString();
        gobjDBAdmin.lngUDPPort = value(fieldA24).toInt32().value_or(0);
        gobjDBAdmin.intRandomInterval = value(fieldA39).toInt32().value_or(0);
        gobjDBAdmin.strKeys = value(fieldA45).toString();
        Connection file;
        file.open(path);
        return notifysecret::load(file);
    } catch (...) {
        return false;
    }
}

} // namespace

// Every sender is "User<id>", none an administrator.
class NumberedSenders : public SenderLookups {
public:
    QString userName(qint32 id) override { return QStringLiteral("User%1").arg(id); }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    initDataDictionary();
    if (!loadNetSettings(args[2]))
        return 4;
    FixedClock clock(QDateTime::currentDateTime());
    setClock(&clock);
    gobjMyPreferences.lngUserID = args[1].toInt();
    NumberedSenders senders;
    setSenderLookups(&senders);
    Printer printer;
    setNotificationHandler(&printer);

    UdpSendReceive socket;
    attachNotificationSocket(&socket);
    resetWinsockUDPSendReceive();
    if (!socket.isBound())
        return 3;

    runStdinCommands(&app, [&clock](const QString& line) { run(line, clock); });
    say(QStringLiteral("ready"));
    const int rc = app.exec();
    say(QStringLiteral("bye"));
    attachNotificationSocket(nullptr);
    setNotificationHandler(nullptr);
    setClock(nullptr);
    return rc;
}
