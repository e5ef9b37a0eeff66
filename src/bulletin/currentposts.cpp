#include "bulletin/currentposts.h"

#include "bulletin/postcategory.h"
#include "db/modBrevantixGets.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/constants.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "util/trap.h"

#include <QSet>

namespace {

// The ids of the groups the user is a member of, read from the memberships themselves: a group is known by its
// id, so another group of the same name (a user's own group) grants nothing. Empty when they cannot be read.
QSet<qint32> groupsOfUser(qint32 lngUserID) {
    return trapped("groupsOfUser", QSet<qint32>(), [&] {
        QSet<qint32> groups;
        Recordset rows = querySQL(QStringLiteral("SELECT ") + fieldM2.strName + QStringLiteral(" FROM ") +
                                  tableM.strName + QStringLiteral(" WHERE ") + fieldM1.strName + QStringLiteral(" = ") +
                                  sqlNumber(fieldM1, lngUserID));
        if (!rows.isOpen())
            return groups;
        for (; !rows.eof(); rows.moveNext())
            if (const auto id = decodeFromDB(rows.field(fieldM2.strName), fieldM2.lngID).toInt32())
                groups.insert(*id);
        return groups;
    });
}

} // namespace

std::optional<std::vector<BulletinPost>> postsForCurrentUser() {
    if (!gobjDBAdmin.mbBBS)
        return std::vector<BulletinPost>();
    std::optional<std::vector<BulletinPost>> posts = readBulletinPosts();
    if (!posts)
        return std::nullopt;
    const QSet<qint32> groups = groupsOfUser(gobjMyPreferences.lngUserID);
    std::erase_if(*posts, [&](const BulletinPost& post) {
        return postCategory(post) != PostCategory::Current || !groups.contains(post.lngGroupID) ||
               getGroupName(post.lngGroupID).isEmpty();
    });
    return posts;
}

QString postText(const BulletinPost& post) {
    return QStringList{QStringLiteral("From: ") + getUserNameFromDB(post.lngCreatorID),
                       QStringLiteral("On: ") + post.strCreatedOn, QStringLiteral("RE: ") + post.strSubject, QString(),
                       post.strMessage}
        .join(gstrCrLf);
}
