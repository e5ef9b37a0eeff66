/*
 * Supplies the note dialogs' user and group lists and resolves recipients again by id when a note
 * is sent. Groups come from the shared group recordset, filtered to global groups and the user's
 * own. isRecipientUser and groupRecipientIDs query the database afresh and accept only ids this
 * client also knows through isKnownUser. Each database read runs inside trapped, which falls back
 * to an empty list, false or nothing. recipientText joins the final ids.
 */
#include "messages/noterecipients.h"

#include "admin/usernames.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "net/knownuser.h"
#include "session/classMyPreferences.h"
#include "util/trap.h"

#include <QStringList>

namespace {

// Owner id 0 marks a global group, offered to every user.
constexpr qint32 kGlobalOwner = 0;

qint32 decodedID(const Recordset& rs, const classTableFields& field) {
    // An id that does not decode to a number becomes -3.
    return decodeFromDB(rs.field(field.strName), field.lngID).toInt32().value_or(-3);
}

} // namespace

QList<ListedUser> noteUserList() {
    QList<ListedUser> users;
    for (qint32 id : listedUserIDs())
        users.append({id, getUserName(id)});
    return users;
}

QList<ListedGroup> noteGroupList() {
    return trapped("noteGroupList", QList<ListedGroup>(), [] {
        QList<ListedGroup> groups;
        Recordset rs = grsGroupNames.clone();
        // Keeps the groups owned by 0 and those owned by the current user.
        rs.setFilter(filterNumber(fieldG3, kGlobalOwner) + QStringLiteral(" OR ") +
                     filterNumber(fieldG3, gobjMyPreferences.lngUserID));
        for (; !rs.eof(); rs.moveNext())
            groups.append({decodedID(rs, fieldG1), decodeFromDB(rs.field(fieldG2.strName), fieldG2.lngID).toString()});
        return groups;
    });
}

bool isRecipientUser(qint32 lngUserID) {
    return trapped("isRecipientUser", false, [lngUserID] {
        // A user this client does not know is refused before any query is made.
        if (!isKnownUser(lngUserID))
            return false;
        const Recordset rs = querySQL(QStringLiteral("SELECT ") + fieldE3.strName + QStringLiteral(" FROM ") +
                                      tableE.strName + QStringLiteral(" WHERE ") + fieldE3.strName +
                                      QStringLiteral(" = ") + sqlNumber(fieldE3, lngUserID));
        return rs.isOpen() && !rs.eof();
    });
}

std::optional<QList<qint32>> groupRecipientIDs(qint32 lngGroupID) {
    return trapped("groupRecipientIDs", std::optional<QList<qint32>>(), [lngGroupID] {
        using Result = std::optional<QList<qint32>>;
        const Recordset group = querySQL(QStringLiteral("SELECT ") + fieldG3.strName + QStringLiteral(" FROM ") +
                                         tableG.strName + QStringLiteral(" WHERE ") + fieldG1.strName +
                                         QStringLiteral(" = ") + sqlNumber(fieldG1, lngGroupID));
        // A missing or unreadable group gives nothing rather than an empty list, so a caller can
        // tell it apart from a group that has no members.
        if (!group.isOpen() || group.eof())
            return Result();
        const qint32 owner = decodedID(group, fieldG3);
        // A group owned by another user gives nothing, even when its id was passed in.
        if (owner != kGlobalOwner && owner != gobjMyPreferences.lngUserID)
            return Result();
        // Members whose user row is gone, or whom this client does not know yet, are left out: the posting
        // refuses a list that names anyone it cannot deliver to.
        Recordset members =
            querySQL(QStringLiteral("SELECT M.") + fieldM1.strName + QStringLiteral(" FROM ") + tableM.strName +
                     QStringLiteral(" M, ") + tableE.strName + QStringLiteral(" E WHERE (E.") + fieldE3.strName +
                     QStringLiteral(" = M.") + fieldM1.strName + QStringLiteral(") AND (M.") + fieldM2.strName +
                     QStringLiteral(" = ") + sqlNumber(fieldM2, lngGroupID) + QStringLiteral(")"));
        if (!members.isOpen())
            return Result();
        QList<qint32> ids;
        for (; !members.eof(); members.moveNext()) {
            const qint32 id = decodedID(members, fieldM1);
            // The join already drops members with no user row; this also drops unknown ids and
            // repeats, keeping the order in which ids were first seen.
            if (isKnownUser(id) && !ids.contains(id))
                ids.append(id);
        }
        return Result(ids);
    });
}

QString recipientText(const QList<qint32>& ids) {
    QStringList parts;
    for (qint32 id : ids)
        parts << QString::number(id);
    // The ids 3, 12 and 5 give "3*12*5"; an empty list gives an empty text.
    return parts.join(QLatin1Char('*'));
}
