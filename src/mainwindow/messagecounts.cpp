/*
 * Counts the read and unread rows of the shared notes, phone-message and vacation-request
 * recordsets and turns the counts into status-bar panel texts, an icon cycle and an unread total.
 * updateMessageCount chains countMessages, countTexts and iconCycleFor, and runs the count under
 * trapped so a failure leaves panels and cycle untouched. getNewMessageCount counts differently,
 * through filtered clones whose read flag is 0, and draws nothing.
 */
#include "mainwindow/messagecounts.h"

#include "db/globalrecordsets.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "mainwindow/iconcycle.h"
#include "mainwindow/mainview.h"
#include "session/classDBAdmin.h"
#include "util/trap.h"

namespace {

KindCount countKind(const Recordset& shared, const classTableFields& readFlag) {
    KindCount count;
    // Walks a clone so the shared recordset itself is not the one stepped to its end.
    for (Recordset rs = shared.clone(); !rs.eof(); rs.moveNext()) {
        // A null or non-numeric flag decodes to an empty optional, which never equals 1.0, so it
        // counts as unread.
        const std::optional<double> flag = decodeFromDB(rs.field(readFlag.strName), readFlag.lngID).toDouble();
        if (flag == 1.0)
            ++count.read;
        else
            ++count.unread;
    }
    return count;
}

// Counts of 3 read and 2 unread with " Note(s): " give "5 Note(s): 2 unread    ".
QString countText(const KindCount& count, const char* kind) {
    return QString::number(count.total()) + QLatin1String(kind) + QString::number(count.unread) +
           QStringLiteral(" unread    ");
}

} // namespace

MessageCounts countMessages() {
    if (!gcnDatabase.isOpen())
        return {};
    // The brace order must match the members of MessageCounts: notes, phone messages, vacation
    // requests.
    return {countKind(grsNotes, fieldN5), countKind(grsPhoneMessages, fieldP20),
            countKind(grsVacationRequests, fieldV6)};
}

CountTexts countTexts(const MessageCounts& counts, const classDBAdmin& admin) {
    CountTexts texts;
    if (admin.mbEnableNotes)
        texts.notes = countText(counts.notes, " Note(s): ");
    if (admin.mbEnablePhoneMessages)
        texts.phoneMessages = countText(counts.phoneMessages, " Phone Msg(s): ");
    // The vacation panel needs both switches; with approval off it stays empty even when requests
    // exist.
    if (admin.mbEnableVacationSystem && admin.mbVacationApprovalRequired)
        texts.vacationRequests = countText(counts.vacationRequests, " Vaca Req(s): ");
    return texts;
}

// Unread notes and vacation requests with no unread phone messages give "0103".
QString iconCycleFor(const MessageCounts& counts) {
    QString cycle;
    if (counts.notes.unread > 0)
        cycle += QStringLiteral("01");
    if (counts.phoneMessages.unread > 0)
        cycle += QStringLiteral("02");
    if (counts.vacationRequests.unread > 0)
        cycle += QStringLiteral("03");
    return cycle;
}

qint32 updateMessageCount() {
    MessageCounts counts;
    // When trapped does not yield true, the count threw, and the function returns 0 before any
    // panel or the cycle changes.
    if (!trapped("updateMessageCount", false, [&counts] {
            counts = countMessages();
            return true;
        }))
        return 0;
    const CountTexts texts = countTexts(counts, gobjDBAdmin);
    mainView().setPanel(MainView::NoteCounts, texts.notes);
    mainView().setPanel(MainView::PhoneCounts, texts.phoneMessages);
    mainView().setPanel(MainView::VacationCounts, texts.vacationRequests);
    iconCycle().strIconCycle = iconCycleFor(counts);
    return counts.unread();
}

Recordset unreadRows(const Recordset& shared, const classTableFields& readFlag) {
    Recordset rs = shared.clone();
    rs.setFilter(filterNumber(readFlag, 0));
    return rs;
}

qint32 getNewMessageCount() {
    if (!gcnDatabase.isOpen())
        return 0;
    return trapped("getNewMessageCount", 0, [] {
        return unreadRows(grsNotes, fieldN5).recordCount() + unreadRows(grsPhoneMessages, fieldP20).recordCount() +
               unreadRows(grsVacationRequests, fieldV6).recordCount();
    });
}
