/*
 * Opens announced and unread notes, phone messages and vacation requests in received-message
 * windows and schedules recounts. Each MessageKind constant carries a kind's shared recordset, the
 * fields used to find and mark its messages, the window-opening member and a digit, so getNew and
 * getAllNewMessages treat the three kinds alike. Opening messages adds their kinds' digits to the
 * recount timer's "Tag" property and restarts the timer. The timer's handler requeries the
 * recordsets those digits name, empties the tag and recounts.
 */
#include "mainwindow/announcedmessages.h"

#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "mainwindow/maintimers.h"
#include "mainwindow/mainwindowshell.h"
#include "mainwindow/messagecounts.h"
#include "mainwindow/neighbours.h"
#include "platform/boxes.h"
#include "platform/datetext.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "util/trap.h"

#include <QLocale>
#include <QTimer>

namespace {

constexpr int kRecountPeriodMs = 5000;
const char* const kTag = "Tag";

// One kind of message: where it is kept, how an announcement names it and which window opens it.
struct MessageKind {
    Recordset& recordset;
    const classTableFields& sender;
    const classTableFields& date;
    const classTableFields& time;
    const classTableFields& id;
    const classTableFields& readFlag;
    void (ReceivedMessages::*open)(qint32);
    QChar digit; // of the recount timer's tag
};

const MessageKind kNotes{grsNotes, fieldN2, fieldN1, fieldN7, fieldN3, fieldN5, &ReceivedMessages::openNote, u'1'};
const MessageKind kPhoneMessages{grsPhoneMessages,          fieldP23, fieldP2, fieldP1, fieldP16, fieldP20,
                                 &ReceivedMessages::openPM, u'2'};
const MessageKind kVacationRequests{grsVacationRequests,       fieldV2, fieldV1, fieldV9, fieldV3, fieldV6,
                                    &ReceivedMessages::openVR, u'3'};

// Parses with a two-digit month and day, then formats the result back with datetext::date and
// compares, so only the exact form that datetext writes passes. "02/30/2024" fails already at the
// parse, since that date is invalid.
bool isExactDateText(const QString& text) {
    const QDate date = QDate::fromString(text, QStringLiteral("MM/dd/yyyy"));
    return date.isValid() && datetext::date(date) == text;
}

bool isExactTimeText(const QString& text) {
    const QTime time = QLocale::c().toTime(text, QStringLiteral("hh:mm:ss AP"));
    return time.isValid() && datetext::time(time) == text;
}

// The recount timer restarted with more digits in its tag.
void queueRecount(const QString& digits) {
    QTimer& timer = tmrUpdateMessageCount();
    // Stopping and starting restarts the full 5000 ms wait, and the new digits are appended to
    // those already queued: tags "1" then "2" give "12".
    timer.stop();
    timer.setProperty(kTag, timer.property(kTag).toString() + digits);
    timer.start();
}

void openMessage(const Recordset& rs, const MessageKind& kind) {
    const std::optional<qint32> id = decodeFromDB(rs.field(kind.id.strName), kind.id.lngID).toInt32();
    // The exception reaches trapped in the callers, so an unreadable id opens no window and queues
    // no recount.
    if (!id)
        throw std::runtime_error("unreadable message id");
    (receivedMessages().*kind.open)(*id);
}

void getNew(const MessageKind& kind, const QString& strFrom, const QString& strDate, const QString& strTime) {
    // Nothing is said; a window already open stays.
    trapped("getNewMessage", [&] {
        // The requery and the recount run before any check, so the counts refresh even when
        // nothing opens.
        kind.recordset.requery();
        updateMessageCount();
        if (!isExactDateText(strDate) || !isExactTimeText(strTime))
            return;
        if (getUserStatus(gobjMyPreferences.strDefaultUser) != u"IN")
            return;
        // The filter goes on a clone, so kind.recordset keeps its own filter and position; only
        // the first matching row opens.
        Recordset rs = kind.recordset.clone();
        rs.setFilter(filterNumber(kind.sender, getUserID(strFrom)) + QStringLiteral(" AND ") +
                     filterText(kind.date, strDate) + QStringLiteral(" AND ") + filterText(kind.time, strTime));
        if (rs.eof())
            return;
        openMessage(rs, kind);
        queueRecount(kind.digit);
    });
}

// Opens every row of a filtered clone; how many.
qint32 openAll(Recordset& rs, const MessageKind& kind) {
    qint32 opened = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        openMessage(rs, kind);
        ++opened;
    }
    return opened;
}

} // namespace

void getNewNote(const QString& strFrom, const QString& strDate, const QString& strTime) {
    getNew(kNotes, strFrom, strDate, strTime);
}

void getNewPhoneMessage(const QString& strFrom, const QString& strDate, const QString& strTime) {
    getNew(kPhoneMessages, strFrom, strDate, strTime);
}

void getNewVacationRequest(const QString& strFrom, const QString& strDate, const QString& strTime) {
    getNew(kVacationRequests, strFrom, strDate, strTime);
}

qint32 getAllNewMessages(bool bolPrompt) {
    return trapped("getAllNewMessages", -1, [bolPrompt] {
        const qint32 waiting = updateMessageCount();
        if (bolPrompt &&
            msgBox(QStringLiteral("You have ") + QString::number(waiting) +
                       QStringLiteral(" new messages waiting.  Would you like to display them all now?\r\r"
                                      "You can select 'No' and choose 'My Messages' from the 'View' menu option to "
                                      "display a list of all messages."),
                   BoxButtons::YesNo, BoxIcon::Information) == BoxResult::No)
            return 0;
        Recordset notes = unreadRows(kNotes.recordset, kNotes.readFlag);
        Recordset phoneMessages = unreadRows(kPhoneMessages.recordset, kPhoneMessages.readFlag);
        Recordset vacationRequests = unreadRows(kVacationRequests.recordset, kVacationRequests.readFlag);
        // waiting is the count taken before the prompt, and the unread rows were fetched above,
        // before any window opens.
        if (!mainWindowShell().isMinimised() && waiting > 0)
            mainWindowShell().minimise();
        QString digits;
        qint32 opened = 0;
        // Phone messages come first, then notes, then vacation requests. Opening 2 phone messages
        // and 1 vacation request gives the digits "23".
        for (auto [rs, kind] : {std::pair<Recordset*, const MessageKind*>{&phoneMessages, &kPhoneMessages},
                                {&notes, &kNotes},
                                {&vacationRequests, &kVacationRequests}}) {
            const qint32 ofKind = openAll(*rs, *kind);
            if (ofKind > 0)
                digits += kind->digit;
            opened += ofKind;
        }
        // This runs even when nothing opened: an empty string leaves the tag unchanged but still
        // restarts the timer.
        queueRecount(digits);
        return opened;
    });
}

void mnuOpenNewMessages_Click() {
    // A failure gives -1, which is not 0, so no box shows in that case.
    if (getAllNewMessages(false) == 0)
        msgBox(QStringLiteral("There are not any new messages to open."), BoxButtons::OK, BoxIcon::Information);
}

QTimer& tmrUpdateMessageCount() {
    static MainTimer timer("tmrUpdateMessageCount", kRecountPeriodMs, tmrUpdateMessageCount_Timer);
    return timer.get();
}

void tmrUpdateMessageCount_Timer() {
    QTimer& timer = tmrUpdateMessageCount();
    // The tag is read before the requery. An exception in any requery makes trapped return false,
    // so the tag stays whole and the next tick retries all its kinds. With the tag "13", the notes
    // and vacation requests are requeried.
    const QString tag = timer.property(kTag).toString();
    const bool requeried = trapped("tmrUpdateMessageCount", false, [&tag] {
        for (const MessageKind* kind : {&kNotes, &kPhoneMessages, &kVacationRequests})
            if (tag.contains(kind->digit))
                kind->recordset.requery();
        return true;
    });
    if (!requeried)
        return;
    timer.setProperty(kTag, QString());
    updateMessageCount();
}
