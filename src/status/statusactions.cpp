/*
 * Turns status, back-at and memo changes into one UPDATE of the user's row in table E. The
 * assignments are built inside a trap and the statement is run by executeSQL. The name-based
 * actions first resolve the name to an id and check the current user's right through
 * permittedUser, then call the id-based ones, which do no check of their own. Only actionInByID
 * has a follow-up, through the installed NewMessagesOffer.
 */
#include "status/statusactions.h"

#include "db/modBrevantixGets.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "platform/boxes.h"
#include "platform/port.h"
#include "session/classMyPreferences.h"
#include "util/debuglog.h"
#include "util/statusnames.h"
#include "util/trap.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace {

const QString kFailureText = QStringLiteral("The status could not be updated.  Please try again.  If the problem "
                                            "persists, please contact your Network Administrator.");

// Function-local statics, so the fallback exists before any install and the port always has a
// target to return.
Port<NewMessagesOffer>& offerPort() {
    static NewMessagesOffer fallback;
    static Port<NewMessagesOffer> port{fallback};
    return port;
}

QString assignment(const classTableFields& column, const QString& value) {
    return column.strName + QStringLiteral(" = ") + sqlText(column, value);
}

QString statusAssignment(StatusIndex status) {
    return assignment(fieldE13, getStatusName(status));
}

// "UPDATE E SET <assignments> WHERE E3 = <id>", then the failure box when the statement fails.
bool updateUser(const char* where, qint32 lngUserID, const std::function<QStringList()>& assignments) {
    // The assignments are built inside the trap, so a failure while building them (such as reading
    // the status for actionBackAtByID) gives no statement and a false result without the failure
    // box.
    const std::optional<QString> sql = trapped(where, std::nullopt, [&]() -> std::optional<QString> {
        return QStringLiteral("UPDATE ") + tableE.strName + QStringLiteral(" SET ") +
               assignments().join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + fieldE3.strName +
               QStringLiteral(" = ") + sqlNumber(fieldE3, lngUserID);
    });
    if (!sql)
        return false;
    if (executeSQL(*sql))
        return true;
    // Reached only when executeSQL reports failure, not when building the statement failed.
    msgBox(kFailureText, BoxButtons::OK, BoxIcon::Exclamation);
    return false;
}

bool isAdministrator() {
    return gobjMyPreferences.intAdmin == 1 || gobjMyPreferences.intAdmin == 2;
}

// The id a window's name stands for, when the current user may act on it.
std::optional<qint32> permittedUser(const QString& strUser) {
    const classMyPreferences& me = gobjMyPreferences;
    // The own display name maps straight to the stored id without a lookup, and any other name
    // goes through getUserID. A name that resolves to one's own id is allowed even for a
    // non-administrator.
    const qint32 id = strUser == me.strDefaultUser ? me.lngUserID : getUserID(strUser);
    if (id == me.lngUserID || isAdministrator())
        return id;
    writeDebugLog(QStringLiteral("Status change refused: only an administrator may change another user (") + strUser +
                  QStringLiteral(")"));
    return std::nullopt;
}

template <class Action> bool onNamedUser(const QString& strUser, Action&& action) {
    // Only the lookup and the right check run inside this trap, and a failure there yields no id.
    // The short-circuit keeps action from being called without an id.
    const std::optional<qint32> id = trapped("status action", std::nullopt, [&] { return permittedUser(strUser); });
    return id && action(*id);
}

} // namespace

NewMessagesOffer* setNewMessagesOffer(NewMessagesOffer* offer) {
    return offerPort().install(offer);
}

bool actionInByID(qint32 lngUserID) {
    if (!updateUser("actionIn", lngUserID, [] { return QStringList{statusAssignment(siIn), assignment(fieldE2, {})}; }))
        return false;
    // Runs only once the UPDATE succeeded, in its own trap, so a failure while offering messages
    // still leaves the result true.
    trapped("actionIn", [] { offerPort().get().offerNewMessages(); });
    return true;
}

bool actionOutByID(qint32 lngUserID) {
    return updateUser("actionOut", lngUserID, [] { return QStringList{statusAssignment(siOut)}; });
}

bool actionDNDByID(qint32 lngUserID) {
    return updateUser("actionDND", lngUserID, [] {
        return QStringList{statusAssignment(siDoNotDisturb), assignment(fieldE2, {})};
    });
}

bool actionVACAByID(qint32 lngUserID, const QString& strTime) {
    return updateUser("actionVACA", lngUserID, [&] {
        QStringList assignments{statusAssignment(siVacation)};
        // An empty time leaves E2 as it is rather than clearing it.
        if (!strTime.isEmpty())
            assignments << assignment(fieldE2, strTime);
        return assignments;
    });
}

bool actionBackAtByID(qint32 lngUserID, const QString& strTime) {
    return updateUser("actionBackAt", lngUserID, [&] {
        QStringList assignments;
        // Example: a user stored as VACA gets only the new back-at text and stays on vacation,
        // while a user stored as IN gets OUT plus the text.
        if (getUserStatusByID(lngUserID) != getStatusName(siVacation))
            assignments << statusAssignment(siOut);
        return assignments << assignment(fieldE2, strTime);
    });
}

bool actionClearMemoByID(qint32 lngUserID) {
    return updateUser("actionClearMemo", lngUserID, [] { return QStringList{assignment(fieldE11, {})}; });
}

bool actionUpdateMemoByID(qint32 lngUserID, const QString& strMemo) {
    return updateUser("actionUpdateMemo", lngUserID, [&] { return QStringList{assignment(fieldE11, strMemo)}; });
}

bool actionIn(const QString& strUser) {
    return onNamedUser(strUser, [](qint32 id) { return actionInByID(id); });
}

bool actionOut(const QString& strUser) {
    return onNamedUser(strUser, [](qint32 id) { return actionOutByID(id); });
}

bool actionDND(const QString& strUser) {
    return onNamedUser(strUser, [](qint32 id) { return actionDNDByID(id); });
}

bool actionVACA(const QString& strUser, const QString& strTime) {
    return onNamedUser(strUser, [&](qint32 id) { return actionVACAByID(id, strTime); });
}

bool actionBackAt(const QString& strUser, const QString& strTime) {
    return onNamedUser(strUser, [&](qint32 id) { return actionBackAtByID(id, strTime); });
}

bool actionClearMemo(const QString& strUser) {
    return onNamedUser(strUser, [](qint32 id) { return actionClearMemoByID(id); });
}

bool actionUpdateMemo(const QString& strUser, const QString& strMemo) {
    return onNamedUser(strUser, [&](qint32 id) { return actionUpdateMemoByID(id, strMemo); });
}

bool mayChangeStatusOf(const QString& strUser) {
    // The same lookup and right check as the named actions, with nothing run afterwards; a failure
    // inside the trap counts as no right.
    return trapped("status right", std::optional<qint32>(), [&] { return permittedUser(strUser); }).has_value();
}
