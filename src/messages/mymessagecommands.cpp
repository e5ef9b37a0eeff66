#include "messages/mymessagecommands.h"

#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "session/classMyPreferences.h"
#include "util/trap.h"

namespace {

QString failed(const char* what) {
    return QStringLiteral("The %1 could not be deleted.  Please try again.  If the problem persists, please contact "
                          "your Network Administrator.")
        .arg(QLatin1String(what));
}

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

} // namespace

const MessageKindTexts& messageKindTexts(MessageKind kind) {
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
    bool deleted = false;
    Recordset* shared = nullptr;
    switch (kind) {
    case MessageKind::Note:
        deleted = deleteNote(lngID);
        shared = &grsNotes;
        break;
    case MessageKind::PhoneMessage:
        deleted = deletePhoneMessage(lngID);
        shared = &grsPhoneMessages;
        break;
    case MessageKind::VacationRequest:
        deleted = deleteVacationRequest(lngID);
        shared = &grsVacationRequests;
        break;
    case MessageKind::Post:
        deleted = deleteOwnPost(lngID);
        shared = &grsBulletinBoard;
        break;
    }
    if (deleted)
        trapped("deleteListedMessage", [&] { shared->requery(); });
    return deleted;
}
