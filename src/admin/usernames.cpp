/*
 * Checks the names given for a new or renamed user and derives the texts built from them.
 * refuseUserNames looks only at the two texts. isUserNameFree then requeries the shared user list
 * and asks getUserID about the display name, so callers run the two in that order, passing the
 * display name from userDisplayName. listedUserIDs reads the same shared list, filtered to "All".
 */
#include "admin/usernames.h"

#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "platform/boxes.h"
#include "session/classMyPreferences.h"
#include "session/runstate.h"
#include "util/textutil.h"
#include "util/trap.h"

QString invalidUserNameChars() {
    return QStringLiteral("!@#$%^&*?|:;,\"");
}

// The session's name order preference decides: "Ann" and "Lee" give "Lee, Ann" or "Ann Lee".
QString userDisplayName(const QString& strFirstName, const QString& strLastName) {
    if (gobjMyPreferences.mbNameLastFirst)
        return strLastName + QStringLiteral(", ") + strFirstName;
    return strFirstName + QStringLiteral(" ") + strLastName;
}

// An empty part adds nothing: "Ann", "", "Lee" gives "AL". No capitals are made here.
QString userInitials(const QString& strFirstName, const QString& strMiddleInitial, const QString& strLastName) {
    return strFirstName.left(1) + strMiddleInitial.left(1) + strLastName.left(1);
}

NameField refuseUserNames(const QString& strFirstName, const QString& strLastName, const EmptyNameTexts& texts) {
    // Only the empty-name boxes follow the caller's icon choice; the invalid-character boxes
    // always show the exclamation icon.
    const BoxIcon emptyIcon = texts.bolExclamation ? BoxIcon::Exclamation : BoxIcon::None;
    if (strFirstName.isEmpty()) {
        msgBox(texts.strFirst, BoxButtons::OK, emptyIcon);
        return NameField::FirstName;
    }
    if (strLastName.isEmpty()) {
        msgBox(texts.strLast, BoxButtons::OK, emptyIcon);
        return NameField::LastName;
    }
    const QString invalid = invalidUserNameChars();
    const QString listed = QStringLiteral(" contains an invalid character.  The following character(s) are not "
                                          "valid:  ") +
                           spaceOutChars(invalid);
    if (containsAnyChar(strFirstName, invalid)) {
        msgBox(QStringLiteral("The first name") + listed, BoxButtons::OK, BoxIcon::Exclamation);
        return NameField::FirstName;
    }
    if (containsAnyChar(strLastName, invalid)) {
        msgBox(QStringLiteral("The last name") + listed, BoxButtons::OK, BoxIcon::Exclamation);
        return NameField::LastName;
    }
    return NameField::None;
}

bool isUserNameFree(const QString& strDisplayName, const QString& strExistsTail) {
    // Users stored by any workstation up to now count.
    trapped("isUserNameFree", [] { grsUsersByGroup.requery(); });
    const qint32 id = getUserID(strDisplayName);
    // Ids from -2 to 0 are refused as not valid and ids from 1 upward as taken; only an id below
    // -2 leaves the name free.
    if (id >= -2 && id <= 0) {
        msgBox(QStringLiteral("The name: '") + strDisplayName +
                   QStringLiteral("' is not valid.  Please try a different name."),
               BoxButtons::OK, BoxIcon::Exclamation);
        return false;
    }
    if (id >= 1) {
        msgBox(QStringLiteral("The user: '") + strDisplayName + QStringLiteral("' already exists") + strExistsTail,
               BoxButtons::OK, BoxIcon::Exclamation);
        return false;
    }
    return true;
}

QList<qint32> listedUserIDs() {
    return trapped("listedUserIDs", QList<qint32>(), [] {
        QList<qint32> ids;
        // The filter and sort go on a clone. When no name sort field is set, the rows keep the
        // clone's order.
        Recordset users = grsUsersByGroup.clone();
        users.setFilter(filterText(fieldG2, QStringLiteral("All")));
        if (!gstrNameSortField.isEmpty())
            users.setSort(gstrNameSortField + QStringLiteral(" ASC"));
        for (; !users.eof(); users.moveNext())
            ids.append(decodeFromDB(users.field(fieldE3.strName), fieldE3.lngID).toInt32().value_or(-3));
        return ids;
    });
}
