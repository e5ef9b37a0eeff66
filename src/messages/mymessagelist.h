#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// The current user's combined message list: the notes and phone messages received, the vacation requests sent to
// the user and the user's own bulletin posts, one row each, with the texts the list shows.

enum class MessageKind { Note = 0, PhoneMessage = 1, VacationRequest = 2, Post = 3 };

// The Type text of a kind ("Note", "Phone Msg.", "Vaca Req.", "BBS Post"), and the kind of a Type text.
QString messageTypeText(MessageKind kind);
std::optional<MessageKind> messageKindOf(const QString& strType);

struct MessageListRow {
    MessageKind kind = MessageKind::Note;
    qint32 lngID = 0;   // the message's key in its own table
    qint32 intRead = 1; // 0 unread, 1 read; a post always 1
    QString strType;
    QString strFrom;
    QString strSubject;
    QString strDateTime;             // "mm/dd/yyyy hh:nn:ss AMPM", or the stored text when it is no date
    std::optional<QDateTime> dtWhen; // the same as a point in time
};

// How many messages of each kind the user has, whatever the list shows (notes, phone messages, vacation
// requests, own posts).
using MessageTotals = std::array<qint32, 4>;

struct MessageList {
    std::vector<MessageListRow> rows;
    MessageTotals totals{};
};

// Reads the list from clones of the shared recordsets: the kinds whose entry of shown is true, in the order
// notes, phone messages, vacation requests, posts, each in its recordset's order. Each sender's name is looked up
// once. Throws when a recordset cannot be read.
MessageList readMessageList(const std::array<bool, 4>& shown);

// The columns the list sorts by, as the sort list names them.
QStringList messageSortFields();

// Sorts by "Column ASC" or "Column DESC" (a column alone ascends), keeping the order of equal rows. Date/Time
// compares as points in time, a text that is no date before every date; the others as texts without regard to
// letter case. An unknown column leaves the order as it is.
void sortMessageList(std::vector<MessageListRow>& rows, const QString& strMessageSort);
