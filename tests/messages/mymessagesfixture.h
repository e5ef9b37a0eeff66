#pragma once

#include "mainwindow/neighbours.h"
#include "messages/widgets/listopeners.h"
#include "platform/port.h"
#include "support/connecteddatabase.h"

#include <QString>
#include <QStringList>

// Records what the message list opens: "note 3", "pm 3", "vr 3", "post 3", "reply 3", "forward 3".
class ListOpenRecorder : public ReceivedMessages, public MessageListOpeners {
public:
    QStringList opened;
    void openNote(qint32 id) override { opened << QStringLiteral("note %1").arg(id); }
    void openPM(qint32 id) override { opened << QStringLiteral("pm %1").arg(id); }
    void openVR(qint32 id) override { opened << QStringLiteral("vr %1").arg(id); }
    void openPost(qint32 id) override { opened << QStringLiteral("post %1").arg(id); }
    void replyToNote(qint32 id) override { opened << QStringLiteral("reply %1").arg(id); }
    void forwardNote(qint32 id) override { opened << QStringLiteral("forward %1").arg(id); }
};

// A new database with Ann Lee (the current user), Bob Ray and Cy Fox, and messages stored as a test adds them.
class MyMessagesTest : public ConnectedDatabase {
protected:
    void SetUp() override;

    // Each stores one row as given and gives its id; the shared recordsets are read again by refresh().
    qint32 addNote(qint32 from, qint32 to, const QString& subject, const QString& date, const QString& time,
                   qint32 read = 0, const QString& message = QString());
    qint32 addPhone(qint32 to, qint32 taker, const QString& caller, const QString& date, const QString& time,
                    qint32 read = 0);
    qint32 addRequest(qint32 from, qint32 to, const QString& date, const QString& time, qint32 read = 0);
    qint32 addPost(qint32 creator, const QString& created, const QString& subject);
    void refresh() { requery(); }
    qint32 rowCount(const QString& table) const;

    qint32 ann = 0, bob = 0, cy = 0;
    ListOpenRecorder openers;

private:
    ScopedOverride<ReceivedMessages> m_received{setReceivedMessages, &openers};
    ScopedOverride<MessageListOpeners> m_openers{setMessageListOpeners, &openers};
};
