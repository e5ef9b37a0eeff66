/*
 * Builds the combined message list from clones of the four shared recordsets and sorts it.
 * readMessageList counts every kind, then the read functions walk the shown kinds row by row
 * through a ColumnReader. makeRow turns each row into a MessageListRow, parsing its stored date
 * text once. One SenderNames cache serves all four kinds. sortMessageList splits the sort text
 * into a column and a direction and orders the rows by that column.
 */
#include "messages/mymessagelist.h"

#include "db/columnreader.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "platform/datetext.h"
#include "session/classMyPreferences.h"

#include <QHash>
#include <algorithm>

namespace {

// Indexed by the MessageKind value; messageKindOf relies on the same order to map a text back to
// its kind.
const char* const kTypeTexts[] = {"Note", "Phone Msg.", "Vaca Req.", "BBS Post"};

// Sender names for one rebuild: each id is looked up once, however many of its messages are listed.
class SenderNames {
public:
    QString operator()(qint32 id) {
        auto found = m_names.constFind(id);
        // The first lookup of an id stores whatever getUserNameFromDB gives, so later rows from
        // that sender need no query.
        if (found == m_names.cend())
            found = m_names.insert(id, getUserNameFromDB(id));
        return *found;
    }

private:
    QHash<qint32, QString> m_names;
};

qint32 number(ColumnReader& rs, const classTableFields& field) {
    // A value that gives no number reads as 0.
    return rs(field).toInt32().value_or(0);
}

QString text(ColumnReader& rs, const classTableFields& field) {
    return rs(field).toString();
}

// A text enciphered under the row's recipient.
QString textFor(ColumnReader& rs, const classTableFields& field, qint32 recipient) {
    return rs(field, recipient).toString();
}

MessageListRow makeRow(MessageKind kind, qint32 id, qint32 read, const QString& from, const QString& subject,
                       const QString& when) {
    // strDateTime starts as the stored text and is rewritten in the common format only when the
    // text parses, so a text that is no date is shown as stored.
    MessageListRow row{kind, id, read, messageTypeText(kind), from, subject, when, datetext::parse(when)};
    if (row.dtWhen)
        row.strDateTime = datetext::dateTime(*row.dtWhen);
    return row;
}

QString joined(const QString& day, const QString& time) {
    // The day and time fields are stored apart; one blank joins them into the single text that
    // makeRow parses.
    return day + u' ' + time;
}

void readNotes(Recordset table, SenderNames& names, std::vector<MessageListRow>& rows) {
    ColumnReader rs(table);
    for (; !table.eof(); table.moveNext()) {
        rows.push_back(makeRow(MessageKind::Note, number(rs, fieldN3), number(rs, fieldN5), names(number(rs, fieldN2)),
                               textFor(rs, fieldN6, number(rs, fieldN8)),
                               joined(text(rs, fieldN1), text(rs, fieldN7))));
    }
}

void readPhoneMessages(Recordset table, SenderNames& names, std::vector<MessageListRow>& rows) {
    ColumnReader rs(table);
    for (; !table.eof(); table.moveNext()) {
        // The subject is the fixed prefix followed by fieldP14, decoded under the recipient id
        // read from fieldP13.
        rows.push_back(makeRow(MessageKind::PhoneMessage, number(rs, fieldP16), number(rs, fieldP20),
                               names(number(rs, fieldP23)),
                               QStringLiteral("Phone Message from: ") + textFor(rs, fieldP14, number(rs, fieldP13)),
                               joined(text(rs, fieldP2), text(rs, fieldP1))));
    }
}

void readVacationRequests(Recordset table, SenderNames& names, std::vector<MessageListRow>& rows) {
    ColumnReader rs(table);
    for (; !table.eof(); table.moveNext()) {
        // The name is looked up once and used twice, as the sender and inside the subject.
        const QString name = names(number(rs, fieldV2));
        rows.push_back(makeRow(MessageKind::VacationRequest, number(rs, fieldV3), number(rs, fieldV6), name,
                               QStringLiteral("Vacation Request from: ") + name,
                               joined(text(rs, fieldV1), text(rs, fieldV9))));
    }
}

void readPosts(Recordset table, SenderNames& names, std::vector<MessageListRow>& rows) {
    ColumnReader rs(table);
    for (; !table.eof(); table.moveNext()) {
        // Posts are always marked read, and fieldB4 is taken as the whole date text without
        // joining.
        rows.push_back(makeRow(MessageKind::Post, number(rs, fieldB1), 1, names(number(rs, fieldB2)), text(rs, fieldB8),
                               text(rs, fieldB4)));
    }
}

// A column of the list: the text it sorts by, or its point in time.
struct SortColumn {
    const char* name;
    const QString MessageListRow::*text;
};

const SortColumn kSortColumns[] = {
    {"Type", &MessageListRow::strType},
    {"From", &MessageListRow::strFrom},
    {"Subject", &MessageListRow::strSubject},
    {"Date/Time", &MessageListRow::strDateTime},
};

int compareWhen(const MessageListRow& a, const MessageListRow& b) {
    // A row with no time sorts first: a without and b with gives 0 - 1 = -1, and both without
    // gives 0, so the stable sort keeps their read order.
    if (!a.dtWhen || !b.dtWhen)
        return int(bool(a.dtWhen)) - int(bool(b.dtWhen));
    return *a.dtWhen < *b.dtWhen ? -1 : (*b.dtWhen < *a.dtWhen ? 1 : 0);
}

} // namespace

QString messageTypeText(MessageKind kind) {
    return QString::fromLatin1(kTypeTexts[int(kind)]);
}

std::optional<MessageKind> messageKindOf(const QString& strType) {
    // An unknown text, or one that differs only in letter case, gives nullopt.
    for (int kind = 0; kind < 4; ++kind)
        if (strType == QLatin1String(kTypeTexts[kind]))
            return MessageKind(kind);
    return std::nullopt;
}

MessageList readMessageList(const std::array<bool, 4>& shown) {
    Recordset notes = grsNotes.clone();
    Recordset phone = grsPhoneMessages.clone();
    Recordset requests = grsVacationRequests.clone();
    Recordset posts = grsBulletinBoard.clone();
    // The filter is set before counting, so the post total counts only the user's own posts, like
    // the listed rows.
    posts.setFilter(filterNumber(fieldB2, gobjMyPreferences.lngUserID));

    MessageList list;
    list.totals = {notes.recordCount(), phone.recordCount(), requests.recordCount(), posts.recordCount()};
    SenderNames names;
    if (shown[0])
        readNotes(notes, names, list.rows);
    if (shown[1])
        readPhoneMessages(phone, names, list.rows);
    if (shown[2])
        readVacationRequests(requests, names, list.rows);
    if (shown[3])
        readPosts(posts, names, list.rows);
    return list;
}

QStringList messageSortFields() {
    QStringList names;
    for (const SortColumn& column : kSortColumns)
        names << QString::fromLatin1(column.name);
    return names;
}

void sortMessageList(std::vector<MessageListRow>& rows, const QString& strMessageSort) {
    // The direction is the word after the last blank. "Date/Time DESC" gives the column
    // "Date/Time" with sign -1, and "From" keeps its whole text as the column and ascends. Any
    // other last word stays in the name, so "Subject desc" matches no column and the order is left
    // as it is.
    const qsizetype blank = strMessageSort.lastIndexOf(u' ');
    const QString direction = blank < 0 ? QString() : strMessageSort.mid(blank + 1);
    const bool hasDirection = direction == u"ASC" || direction == u"DESC";
    const QString name = hasDirection ? strMessageSort.left(blank) : strMessageSort;
    const auto column = std::find_if(std::cbegin(kSortColumns), std::cend(kSortColumns),
                                     [&](const SortColumn& c) { return name == QLatin1String(c.name); });
    if (column == std::cend(kSortColumns))
        return;
    const int sign = direction == u"DESC" ? -1 : 1;
    const bool byTime = column->text == &MessageListRow::strDateTime;
    // DESC only negates the comparison, so the stable sort still keeps equal rows in their read
    // order.
    std::stable_sort(rows.begin(), rows.end(), [&](const MessageListRow& a, const MessageListRow& b) {
        const int order =
            byTime ? compareWhen(a, b) : QString::compare(a.*(column->text), b.*(column->text), Qt::CaseInsensitive);
        return sign * order < 0;
    });
}
