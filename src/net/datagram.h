#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The nine fields of a notification in their order on the wire.
struct NotificationDatagram {
    QString strSender;        // the sender's user id
    QString strSenderAddress; // the sending workstation's address
    QString strRecipients;    // user ids joined by "*", "0" for everybody
    QString strMode;          // NotificationMode number
    QString strDate;          // "mm/dd/yyyy"
    QString strTime;          // "hh:nn:ss AMPM"
    QString strDatabaseID;    // the sender's database id
    QString strSubject;
    QString strMessage;

    // The fields joined by gstrFieldSeparator, nothing quoted or escaped.
    QString join() const;
};

// What goes on the wire for a joined text: the text coded as a value of I6 (trimmed, enciphered with the
// default key, quotes exchanged), in wire bytes, sealed with this database's tag. Empty when it has no wire form
// or this database no key.
QByteArray packNotification(const QString& strJoined);
// No datagram that packNotification makes of the joined text is shorter: every character that coding keeps (the
// text trimmed of blanks) takes one byte or more on the wire, and the seal follows.
qsizetype leastPackedSize(const QString& strJoined);
// The decoded text of a datagram sealed for this database; nothing for any other datagram.
std::optional<QString> unpackNotification(const QByteArray& datagram);
// The text of the coded bytes of a datagram (a value of I6 in wire bytes); nothing when they have no text.
std::optional<QString> decodeNotification(const QByteArray& coded);
// A joined text as the debug trace shows it: the database id masked wherever it stands.
QString traceableNotification(const QString& strJoined);
