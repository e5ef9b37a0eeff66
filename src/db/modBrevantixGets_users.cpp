/*
 * User look-ups read the rows of group "All" in grsUsersByGroup and key them on E3, the user id.
 * Look-ups by name first turn the name into an id with getUserID, which searches E9 for "Last,
 * First" and E6 for "First Last". They then read one column of that id's row. Special names and
 * ids are answered before any look-up. getUserNameFromDB alone queries the database file. The
 * admin level of "<NO USER>" and the verifier of id 0 come from gobjDBAdmin and not from a row.
 */
#include "db/modBrevantixGets.h"

#include "db/globalrecordsets.h"
#include "db/lookup.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "dictionary/namesortfield.h"
#include "dictionary/tables.h"
#include "platform/passwordverifier.h"
#include "session/classDBAdmin.h"
#include "session/runstate.h"
#include "util/trap.h"

namespace {

const QString kSystem = QStringLiteral("<SYSTEM>");
const QString kNoUser = QStringLiteral("<NO USER>");
const QString kUnknown = QStringLiteral("<UNKOWN>");
// Kept apart from the specials 0, -1 and -2, so a failed look-up is never taken for a special
// user.
constexpr qint32 kNotFound = -3;

// Rows of group "All": one per user.
QString allUsers() {
    return filterText(fieldG2, QStringLiteral("All"));
}

// A column of the user's row in group "All" (the rows the filter given in its place passes), found by id without
// reading the other users' rows.
std::optional<Variant> userValue(qint32 id, const classTableFields& column,
                                 std::optional<qint32> lngEncryptCode = std::nullopt,
                                 const lookup::FilterText& users = allUsers) {
    // By default the filter admits only group "All" rows, so each id matches at most the one row
    // of its user.
    return lookup::firstValueByKey(grsUsersByGroup, fieldE3, id, users, column, lngEncryptCode);
}

// getUserName with the rows of group "All" given by the filter.
QString userName(qint32 lngUserID, const lookup::FilterText& users) {
    // The order of the checks matters. 0 and -1 are named first, and any other negative id, such
    // as -2 or -3, gives "<UNKOWN>" without a look-up.
    if (lngUserID == 0)
        return kSystem;
    if (lngUserID == -1)
        return kNoUser;
    if (lngUserID < 0)
        return kUnknown;
    // nameSortColumn picks the column of the current name order, so one id gives "First Last" or
    // "Last, First" depending on the session.
    return lookup::textOr(userValue(lngUserID, nameSortColumn(), std::nullopt, users), kUnknown);
}

QString userText(qint32 id, const classTableFields& column, const QString& notFound = QString(),
                 std::optional<qint32> lngEncryptCode = std::nullopt) {
    return lookup::textOr(userValue(id, column, lngEncryptCode), notFound);
}

qint32 userInt(qint32 id, const classTableFields& column, qint32 notFound) {
    return lookup::intOr(userValue(id, column), notFound);
}

// The column that holds names in the current name order.
QString textByName(const QString& name, const classTableFields& column, const QString& notFound = QString()) {
    // A name nobody has gives id -3, which matches no row, so the caller's notFound text comes
    // back.
    return userText(getUserID(name), column, notFound);
}

} // namespace

qint32 getUserID(const QString& strUserName) {
    if (strUserName == kSystem)
        return 0;
    if (strUserName == kNoUser)
        return -1;
    if (strUserName == kUnknown)
        return -2;
    // The separator decides the column: with a comma, "Last, First" is searched in E9; without
    // one, "First Last" is searched in E6.
    const classTableFields& column = strUserName.contains(QLatin1Char(',')) ? fieldE9 : fieldE6;
    return lookup::firstInt(
        grsUsersByGroup, [&] { return allUsers() + QStringLiteral(" AND ") + filterText(column, strUserName); },
        fieldE3, kNotFound);
}

QString getUserName(qint32 lngUserID) {
    return userName(lngUserID, allUsers);
}

QStringList getUserNames(const QList<qint32>& ids) {
    // One filter text for them all: coding it costs more than finding a user.
    const QString users = allUsers();
    // The closure hands back the text built once, captured by reference, so it is valid only while
    // this function runs.
    const lookup::FilterText filter = [&] { return users; };
    QStringList names;
    names.reserve(ids.size());
    for (qint32 id : ids)
        names << userName(id, filter);
    return names;
}

QString getUserNameFromDB(qint32 lngUserID) {
    const QString name = getUserName(lngUserID);
    // Only "<UNKOWN>" reaches the file query. That includes ids below -1 as well as ids missing
    // from the recordset.
    if (name != kUnknown)
        return name;
    // trapped turns any failure of the query or decoding into "<UNKOWN>".
    return trapped("getUserNameFromDB", kUnknown, [&] {
        const Recordset row = querySQL(QStringLiteral("SELECT * FROM ") + tableE.strName + QStringLiteral(" WHERE ") +
                                       filterNumber(fieldE3, lngUserID));
        if (row.eof())
            return kUnknown;
        const classTableFields& column = nameSortColumn();
        // A value that does not decode to text also gives "<UNKOWN>".
        return decodeFromDB(row.field(column.strName), column.lngID).toText().value_or(kUnknown);
    });
}

QString getUserMemo(const QString& strUserName) {
    return textByName(strUserName, fieldE11);
}

QString getUserStatus(const QString& strUserName) {
    return textByName(strUserName, fieldE13);
}

QString getUserStatusByID(qint32 lngUserID) {
    return userText(lngUserID, fieldE13);
}

QString getUserEmail(const QString& strUserName) {
    return textByName(strUserName, fieldE25);
}

QString getUserEmailByID(qint32 lngUserID) {
    return userText(lngUserID, fieldE25);
}

qint32 getUserPasswordEnabled(const QString& strUserName) {
    // E4 is read, and an unknown name gives id -3 and then 0.
    return userInt(getUserID(strUserName), fieldE4, 0);
}

qint32 getUserAdminLevel(const QString& strUserName) {
    if (strUserName == kNoUser) {
        // Answered without a row, but only while the shared recordset can be cloned.
        return trapped("getUserAdminLevel", 0, [] {
            (void)grsUsersByGroup.clone();
            return gobjDBAdmin.intNoUserPermissions;
        });
    }
    // E1 holds the admin level, and a name nobody has yields 0.
    return userInt(getUserID(strUserName), fieldE1, 0);
}

qint32 getUserCount() {
    return lookup::count(grsUsersByGroup, allUsers);
}

QString normalizeUserName(const QString& strUserName) {
    // The name makes a round trip through the id. "Last, First" becomes the current order,
    // specials map back to themselves, and "<UNKOWN>" goes to -2 and back.
    return getUserName(getUserID(strUserName));
}

QString getUserPasswordVerifier(qint32 lngUserID) {
    if (lngUserID == 0)
        return gobjDBAdmin.strDBPassword;
    // The user's own id is the decoding code, matching how the password was stored; a user not
    // found gives "".
    return userText(lngUserID, fieldE15, QString(), lngUserID);
}

bool checkUserPassword(qint32 lngUserID, const QString& strTyped) {
    // The comparison, including the rule that two empty texts match, is left to
    // passwordverifier::matches.
    return passwordverifier::matches(strTyped, getUserPasswordVerifier(lngUserID));
}
