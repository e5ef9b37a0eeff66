/*
 * Deletes a listed message only after the database confirms that it belongs to the session's user,
 * and supplies each kind's message-box texts. A per-kind table maps a MessageKind to its table,
 * key field, owner field, delete function and shared recordset. deleteListedMessage reads the
 * owner, runs the kind's delete, then requeries the shared recordset so the lists see the change.
 */
#include "messages/mymessagecommands.h"

#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "session/classMyPreferences.h"
#include "util/trap.h"

#include <optional>

namespace {

// For example, "note" gives "The note could not be deleted.  Please try again. ..."
QString failed(const char* what) {
    return QStringLiteral("The %1 could not be deleted.  Please try again.  If the problem persists, please contact "
                          "your Network Administrator.")
        .arg(QLatin1String(what));
}

// Both the key and the creator must match, so a post with this id created by someone else is left
// alone; when building the statement throws, trapped gives false and nothing is run.
bool deleteOwnPost(qint32 lngID) {
    QString statement;
    const bool built = trapped("deleteOwnPost", false, [&] {
        statement = QStringLiteral("DELETE * FROM ") + tableB.strName + QStringLiteral(" WHERE ") + fieldB1.strName +
                    QStringLiteral(" = ") + sqlNumber(fieldB1, lngID) + QStringLiteral(" AND ") + fieldB2.strName +
                    QStringLiteral(" = ") + sqlNumber(fieldB2, gobjMyPreferences.lngUserID);
        return true;
    });
    return built && executeSQL(statement);
}

// Where each kind of message is stored, whose list shows it, its delete and its shared recordset.
struct ListedKind {
    const TableDescriptor& table;
    const classTableFields& key;
    const classTableFields& owner; // the recipient; a post's creator
    bool (*remove)(qint32 lngID);
    Recordset& shared;
};

const ListedKind& listedKind(MessageKind kind) {
    // Indexed by the enum value, so the rows must stay in the order Note, PhoneMessage,
    // VacationRequest, Post.
    static const ListedKind kinds[] = {
        {tableN, fieldN3, fieldN8, deleteNote, grsNotes},
        {tableP, fieldP16, fieldP13, deletePhoneMessage, grsPhoneMessages},
        {tableV, fieldV3, fieldV11, deleteVacationRequest, grsVacationRequests},
        {tableB, fieldB1, fieldB2, deleteOwnPost, grsBulletinBoard},
    };
    return kinds[int(kind)];
}

// True when the stored row belongs to another user's list, or when that cannot be read; false for a row of the
// session's own list and for a row that is gone.
bool isOthersMessage(const ListedKind& kind, qint32 lngID) {
    return trapped("isOthersMessage", true, [&] {
        Recordset rs =
            querySQL(QStringLiteral("SELECT ") + kind.owner.strName + QStringLiteral(" FROM ") + kind.table.strName +
                     QStringLiteral(" WHERE ") + kind.key.strName + QStringLiteral(" = ") + sqlNumber(kind.key, lngID));
        // A query that did not open counts as someone else's row, so the delete is refused.
        if (!rs.isOpen())
            return true;
        // With no row, the delete still runs and its own result is returned.
        if (rs.eof())
            return false;
        // An owner that does not decode to a number gives an empty optional, which never equals
        // the user's id, so the row counts as another's.
        return decodeFromDB(rs.field(kind.owner.strName), kind.owner.lngID).toInt32() !=
               std::optional<qint32>(gobjMyPreferences.lngUserID);
    });
}

} // namespace

const MessageKindTexts& messageKindTexts(MessageKind kind) {
    // Indexed by the enum value, in the same order as listedKind's table.
    static const MessageKindTexts texts[] = {
        {QStringLiteral("Are you sure you want to delete this note?"), failed("note"), QString(), QString()},
        {QStringLiteral("Are you sure you want to delete this phone message?"), failed("phone message"),
         QStringLiteral("A Phone Message can't be replyed to."), QStringLiteral("A Phone Message can't be forwarded.")},
        {QStringLiteral("Are you sure you want to delete this vacation request?"), failed("vacation request"),
         QStringLiteral("A Vacation Request can't be replyed to."),
         QStringLiteral("A Vacation Request can't be forwarded.")},
        {QStringLiteral("Are you sure you want to delete this bulletin board post?"), failed("bulletin board post"),
         QStringLiteral("A BBS Post can't be replyed to."), QStringLiteral("A BBS Post can't be forwarded.")},
    };
    return texts[int(kind)];
}

bool deleteListedMessage(MessageKind kind, qint32 lngID) {
    const ListedKind& listed = listedKind(kind);
    if (isOthersMessage(listed, lngID) || !listed.remove(lngID))
        return false;
    // A failed requery is trapped and does not turn the finished delete into a failure.
    trapped("deleteListedMessage", [&] { listed.shared.requery(); });
    return true;
}
