#pragma once

#include "platform/recordset.h"

#include <QString>

struct classDBAdmin;
struct classTableFields;

// The current user's notes, phone messages and vacation requests, as the three message recordsets hold them.
struct KindCount {
    qint32 read = 0;
    qint32 unread = 0;
    qint32 total() const { return read + unread; }
};
struct MessageCounts {
    KindCount notes;
    KindCount phoneMessages;
    KindCount vacationRequests;
    qint32 unread() const { return notes.unread + phoneMessages.unread + vacationRequests.unread; }
};

// Counts the rows of the three message recordsets by their read flags (1 read, anything else unread); all zero
// while the connection is closed. Throws when a recordset cannot be read.
MessageCounts countMessages();

// Status-bar panels 1 to 3 for the counts, for example "5 Note(s): 2 unread    "; a panel whose feature the
// settings switch off is empty, and the vacation panel shows only while requests need approval.
struct CountTexts {
    QString notes;
    QString phoneMessages;
    QString vacationRequests;
    bool operator==(const CountTexts&) const = default;
};
CountTexts countTexts(const MessageCounts& counts, const classDBAdmin& admin);

// The icon cycle for the counts: "01" while notes are unread, then "02" for phone messages and "03" for
// vacation requests, whatever the feature switches say; "" when nothing is unread.
QString iconCycleFor(const MessageCounts& counts);

// Recounts, shows the counts in panels 1 to 3, sets the icon cycle and gives the unread messages of all three
// kinds together. A count that fails leaves panels and cycle as they were and gives 0.
qint32 updateMessageCount();

// The messages whose read flag is 0 in all three recordsets together; 0 while offline or when the count fails.
// Shows nothing.
qint32 getNewMessageCount();

// A clone of a message recordset filtered to the rows whose read flag is 0. Throws when it cannot be made.
Recordset unreadRows(const Recordset& shared, const classTableFields& readFlag);
