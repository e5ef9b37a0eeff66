#include "bulletin/bulletinpost.h"

#include "db/globalrecordsets.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "util/trap.h"

#include <algorithm>

namespace {

QString textOf(const Recordset& rs, const classTableFields& field) {
    return decodeField(rs, field).toString();
}

qint32 numberOf(const Recordset& rs, const classTableFields& field) {
    return decodeField(rs, field).toInt32().value_or(-1);
}

BulletinPost postAt(const Recordset& rs) {
    BulletinPost post;
    post.lngID = numberOf(rs, fieldB1);
    post.lngCreatorID = numberOf(rs, fieldB2);
    post.lngGroupID = numberOf(rs, fieldB3);
    post.strCreatedOn = textOf(rs, fieldB4);
    post.strDisplayFrom = textOf(rs, fieldB5);
    post.strDisplayUntil = textOf(rs, fieldB6);
    post.strMessage = textOf(rs, fieldB7);
    post.strSubject = textOf(rs, fieldB8);
    return post;
}

} // namespace

std::optional<std::vector<BulletinPost>> readBulletinPosts() {
    return trapped("readBulletinPosts", std::nullopt, []() -> std::optional<std::vector<BulletinPost>> {
        grsBulletinBoard.requery();
        std::vector<BulletinPost> posts;
        for (Recordset rows = grsBulletinBoard.clone(); !rows.eof(); rows.moveNext())
            posts.push_back(postAt(rows));
        return posts;
    });
}

std::optional<BulletinPost> findBulletinPost(qint32 lngPostID) {
    return trapped("findBulletinPost", std::nullopt, [&]() -> std::optional<BulletinPost> {
        trapped("findBulletinPost requery", [] { grsBulletinBoard.requery(); });
        Recordset rows = grsBulletinBoard.clone();
        rows.setFilter(filterNumber(fieldB1, lngPostID));
        if (rows.eof())
            return std::nullopt;
        return postAt(rows);
    });
}

QList<PostGroup> globalGroups() {
    return trapped("globalGroups", QList<PostGroup>(), [] {
        QList<PostGroup> groups;
        Recordset rows = grsGroupNames.clone();
        rows.setFilter(filterNumber(fieldG3, 0));
        for (; !rows.eof(); rows.moveNext())
            groups.append({numberOf(rows, fieldG1), textOf(rows, fieldG2)});
        return groups;
    });
}

bool isGlobalGroup(qint32 lngGroupID) {
    const QList<PostGroup> groups = globalGroups();
    return std::any_of(groups.cbegin(), groups.cend(),
                       [&](const PostGroup& group) { return group.lngID == lngGroupID; });
}
