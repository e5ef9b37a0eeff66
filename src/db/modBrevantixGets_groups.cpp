/*
 * Answers group, holiday and note look-ups from the shared recordsets grsGroupNames, grsHolidays
 * and grsNotes through the lookup helpers. Each look-up builds a filter text or takes a key, reads
 * one column of the first row that passes, and falls back to a not-found value when no row passes.
 * Group names are matched on G2, alone or together with an owner in G3: the session's user id, or
 * 0 for global groups. Note look-ups key on N3, and the message is deciphered with the recipient
 * id as its code, so getNoteMessage depends on getNoteRecipientID.
 */
#include "db/modBrevantixGets.h"

#include "db/globalrecordsets.h"
#include "db/lookup.h"
#include "db/sqlvalues.h"
#include "dictionary/fields.h"
#include "session/classMyPreferences.h"

namespace {

// Groups and holidays that are not found.
constexpr qint32 kNotFound = -1;

lookup::FilterText groupNamed(const QString& name) {
    // The name is captured by copy because the returned filter is called after this function has
    // returned.
    return [name] { return filterText(fieldG2, name); };
}

lookup::FilterText groupNamedOwnedBy(const QString& name, qint32 owner) {
    // Both conditions must hold, so owner 0 selects only the global group of the name and never a
    // local one.
    return [name, owner] { return filterText(fieldG2, name) + QStringLiteral(" AND ") + filterNumber(fieldG3, owner); };
}

// A column of one of the current user's notes, found by its id.
std::optional<Variant> noteValue(qint32 id, const classTableFields& column,
                                 std::optional<qint32> lngEncryptCode = std::nullopt) {
    // An empty FilterText stands in for a row filter; lngEncryptCode, when given, is passed
    // through for deciphering the column.
    return lookup::firstValueByKey(grsNotes, fieldN3, id, {}, column, lngEncryptCode);
}

} // namespace

qint32 getGroupID(const QString& strGroupName) {
    // When a global and a local group share a name, the row order of grsGroupNames decides which
    // id comes back.
    return lookup::firstInt(grsGroupNames, groupNamed(strGroupName), fieldG1, kNotFound);
}

qint32 getGroupOwnerID(const QString& strGroupName) {
    return lookup::firstInt(grsGroupNames, groupNamed(strGroupName), fieldG3, kNotFound);
}

qint32 getMyGroupID(const QString& strGroupName) {
    // A name held only by a global group, or only by another user's local group, gives -1.
    return lookup::firstInt(grsGroupNames, groupNamedOwnedBy(strGroupName, gobjMyPreferences.lngUserID), fieldG1,
                            kNotFound);
}

qint32 getGlobalGroupID(const QString& strGroupName) {
    return lookup::firstInt(grsGroupNames, groupNamedOwnedBy(strGroupName, 0), fieldG1, kNotFound);
}

QString getGroupName(qint32 lngGroupID) {
    // This is the reverse of getGroupID: the row is keyed on G1 and its G2 is returned.
    return lookup::textOr(lookup::firstValueByKey(grsGroupNames, fieldG1, lngGroupID, {}, fieldG2), QString());
}

qint32 getHolidayID(const QString& strHolidayName) {
    return lookup::firstInt(
        grsHolidays, [&] { return filterText(fieldH3, strHolidayName); }, fieldH2, kNotFound);
}

qint32 getNoteRecipientID(qint32 lngNoteID) {
    // The not-found value is -3, as with users, and not the -1 used for groups.
    return lookup::intOr(noteValue(lngNoteID, fieldN8), -3);
}

// A note missing from grsNotes gives recipient -3; the second look-up then finds no row either and
// returns "".
QString getNoteMessage(qint32 lngNoteID) {
    // The message is enciphered under its recipient's id, which a second look-up of the note gives.
    return lookup::textOr(noteValue(lngNoteID, fieldN4, getNoteRecipientID(lngNoteID)), QString());
}
