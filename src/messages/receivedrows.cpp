/*
 * Reads one received note or phone message by id from the shared recordsets grsNotes and
 * grsPhoneMessages, sets read flags with an UPDATE statement, and stores notes that came only in a
 * notification, each text cut to its column width. Each read filters a clone, and encrypted texts
 * are decoded with the row's recipient id as their code. noteRowsChanged and phoneRowsChanged then
 * requery the shared recordset, redo the icon when asked, rebuild a visible message list and redo
 * the counts.
 */
#include "messages/receivedrows.h"

#include "db/globalrecordsets.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "db/updatesql.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "mainwindow/iconcycle.h"
#include "mainwindow/messagecounts.h"
#include "platform/forms.h"
#include "posting/postnotes.h"
#include "session/classMyPreferences.h"
#include "util/trap.h"

#include <QObject>
#include <QVariant>

namespace {

// A clone of a shared message recordset standing on the row with that id; nothing when there is none.
std::optional<Recordset> rowOf(const Recordset& shared, const classTableFields& key, qint32 id) {
    // The filter below is set on the clone, not on the shared recordset passed in.
    Recordset rs = shared.clone();
    rs.setFilter(filterNumber(key, id));
    // eof straight after filtering means that no row matched the id.
    if (rs.eof())
        return std::nullopt;
    return rs;
}

qint32 idOf(const Recordset& rs, const classTableFields& field) {
    // A value that decodes to no number becomes -1, the same value that StoredNote and
    // StoredPhoneMessage use for an id that is not set.
    return decodeFromDB(rs.field(field.strName), field.lngID).toInt32().value_or(-1);
}

QString textOf(const Recordset& rs, const classTableFields& field, std::optional<qint32> lngEncryptCode = {}) {
    // lngEncryptCode is handed on to decodeFromDB; callers give the recipient's id for encrypted
    // columns and nothing for the plain time and date columns.
    return decodeFromDB(rs.field(field.strName), field.lngID, std::nullopt, std::nullopt, lngEncryptCode).toString();
}

bool markRead(const TableDescriptor& table, const classTableFields& key, const classTableFields& readFlag, qint32 id) {
    return trapped("markRead", false, [&] {
        // The statement is built in three steps: 0 starts it on the table, 1 adds the assignment
        // and 2 the condition. For note 42 that is the read flag column set to 1 where the key
        // column equals 42.
        QString sql = buildUpdateSQL(0, QString(), table.strName);
        sql = buildUpdateSQL(1, sql, readFlag.strName + QStringLiteral(" = ") + sqlNumber(readFlag, 1));
        sql = buildUpdateSQL(2, sql, key.strName + QStringLiteral(" = ") + sqlNumber(key, id));
        // An empty statement is not run and gives false; otherwise the result is executeSQL's,
        // which is true even when no row had the id.
        return !sql.isEmpty() && executeSQL(sql);
    });
}

// A visible message list rebuilds itself from the shared recordsets.
void refreshVisibleMessageList() {
    const QList<Form*> forms = forms::loaded();
    const QList<QObject*> objects = forms::loadedObjects();
    // Forms and their objects are walked in step by index, up to the shorter list, so forms[i] is
    // taken as the form of objects[i].
    for (qsizetype i = 0; i < objects.size() && i < forms.size(); ++i) {
        const QObject* window = objects[i];
        if (window && window->isWidgetType() && window->property("visible").toBool() &&
            QString::fromLatin1(window->metaObject()->className()) == u"frmMyMessages")
            forms[i]->formRefresh();
    }
}

void rowsChanged(Recordset& shared, bool bolSetIcon) {
    trapped("rowsChanged", [&] {
        // Requery comes first, so the icon, the list and the counts below are all built from the
        // rows as now stored.
        shared.requery();
        if (bolSetIcon)
            setIcon();
        refreshVisibleMessageList();
        updateMessageCount();
    });
}

} // namespace

std::optional<StoredNote> findStoredNote(qint32 lngNoteID) {
    return trapped("findStoredNote", std::optional<StoredNote>(), [lngNoteID]() -> std::optional<StoredNote> {
        const std::optional<Recordset> rs = rowOf(grsNotes, fieldN3, lngNoteID);
        if (!rs)
            return std::nullopt;
        StoredNote note;
        note.lngNoteID = lngNoteID;
        // The recipient id is read before the subject and message, because it is their decryption
        // code.
        note.lngToID = idOf(*rs, fieldN8);
        note.lngFromID = idOf(*rs, fieldN2);
        note.strSubject = textOf(*rs, fieldN6, note.lngToID);
        note.strMessage = textOf(*rs, fieldN4, note.lngToID);
        note.strTime = textOf(*rs, fieldN7);
        note.strDate = textOf(*rs, fieldN1);
        // Any nonzero read flag counts as read.
        note.bolRead = idOf(*rs, fieldN5) != 0;
        return note;
    });
}

std::optional<StoredPhoneMessage> findStoredPhoneMessage(qint32 lngPMID) {
    return trapped("findStoredPhoneMessage", std::optional<StoredPhoneMessage>(),
                   [lngPMID]() -> std::optional<StoredPhoneMessage> {
                       const std::optional<Recordset> rs = rowOf(grsPhoneMessages, fieldP16, lngPMID);
                       if (!rs)
                           return std::nullopt;
                       StoredPhoneMessage m;
                       m.lngPMID = lngPMID;
                       m.lngForID = idOf(*rs, fieldP13);
                       // The For id is the decryption code of every text here except the call time
                       // and date.
                       const qint32 key = m.lngForID;
                       m.strFrom = textOf(*rs, fieldP14, key);
                       m.strFrom2 = textOf(*rs, fieldP15, key);
                       m.strCalledAt = textOf(*rs, fieldP1);
                       m.strCalledOn = textOf(*rs, fieldP2);
                       m.strPhone = textOf(*rs, fieldP19, key);
                       m.strExtension = textOf(*rs, fieldP11, key);
                       m.strMobile = textOf(*rs, fieldP18, key);
                       m.strFax = textOf(*rs, fieldP12, key);
                       m.strMessage = textOf(*rs, fieldP17, key);
                       m.lngTakenByID = idOf(*rs, fieldP23);
                       // Eight request columns in the order of lngRequests; the loop below is
                       // bounded by the array's size, which is also 8.
                       const classTableFields* requests[] = {&fieldP3, &fieldP4, &fieldP5, &fieldP6,
                                                             &fieldP7, &fieldP8, &fieldP9, &fieldP10};
                       for (size_t i = 0; i < m.lngRequests.size(); ++i)
                           m.lngRequests[i] = idOf(*rs, *requests[i]) != 0 ? 1 : 0;
                       m.bolRead = idOf(*rs, fieldP20) != 0;
                       return m;
                   });
}

bool markNoteRead(qint32 lngNoteID) {
    return markRead(tableN, fieldN3, fieldN5, lngNoteID);
}

bool markPhoneMessageRead(qint32 lngPMID) {
    return markRead(tableP, fieldP16, fieldP20, lngPMID);
}

QString cutToColumn(const QString& text, const classTableFields& field) {
    const qsizetype width = field.lngMaxLengthDB;
    // A width of zero or less applies no limit.
    if (width <= 0 || text.size() <= width)
        return text;
    // The width counts characters, a surrogate pair as one.
    qsizetype end = 0;
    for (qsizetype characters = 0; end < text.size() && characters < width; ++characters)
        end += (text.at(end).isHighSurrogate() && end + 1 < text.size()) ? 2 : 1;
    return text.left(end);
}

bool saveLiveNote(qint32 lngFromID, const QString& strSubject, const QString& strMessage, const QString& strTime,
                  const QString& strDate) {
    // The recipient is always the current user, and the last argument, 1, stores the note already
    // read.
    return insertNote(lngFromID, gobjMyPreferences.lngUserID, cutToColumn(strSubject, fieldN6),
                      cutToColumn(strMessage, fieldN4), cutToColumn(strTime, fieldN7), cutToColumn(strDate, fieldN1),
                      1);
}

void noteRowsChanged(bool bolSetIcon) {
    rowsChanged(grsNotes, bolSetIcon);
}

void phoneRowsChanged(bool bolSetIcon) {
    rowsChanged(grsPhoneMessages, bolSetIcon);
}
