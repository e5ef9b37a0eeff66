#include "bulletin/bulletinpost.h"

#include "db/globalrecordsets.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "util/trap.h"

#include <algorithm>
#include <array>

namespace {

QString textOf(const Recordset& rs, const classTableFields& field) {
    return decodeField(rs, field).toString();
}

qint32 numberOf(const Recordset& rs, const classTableFields& field) {
    return decodeField(rs, field).toInt32().value_or(-1);
}

// The columns of a post found once per read: looking a field up by name costs more than reading it.
struct PostColumns {
    explicit PostColumns(const Recordset& rs) {
        for (qint32 i = 0; i < rs.fieldCount(); ++i)
            for (std::size_t f = 0; f < kFields.size(); ++f)
                if (rs.fieldName(i).compare(kFields[f]->strName, Qt::CaseInsensitive) == 0)
                    index[f] = i;
    }
    QString text(const Recordset& rs, std::size_t f) const {
        return decodeFromDB(rs.field(index[f]), kFields[f]->lngID).toString();
    }
    qint32 number(const Recordset& rs, std::size_t f) const {
        return decodeFromDB(rs.field(index[f]), kFields[f]->lngID).toInt32().value_or(-1);
    }

    static inline const std::array<const classTableFields*, 8> kFields = {&fieldB1, &fieldB2, &fieldB3, &fieldB4,
                                                                          &fieldB5, &fieldB6, &fieldB7, &fieldB8};
    std::array<qint32, 8> index{-1, -1, -1, -1, -1, -1, -1, -1};
};

BulletinPost postAt(const Recordset& rs, const PostColumns& columns) {
    BulletinPost post;
    post.lngID = columns.number(rs, 0);
    post.lngCreatorID = columns.number(rs, 1);
    post.lngGroupID = columns.number(rs, 2);
    post.strCreatedOn = columns.text(rs, 3);
    post.strDisplayFrom = columns.text(rs, 4);
    post.strDisplayUntil = columns.text(rs, 5);
    post.strMessage = columns.text(rs, 6);
    post.strSubject = columns.text(rs, 7);
    return post;
}

} // namespace

std::optional<std::vector<BulletinPost>> readBulletinPosts() {
    return trapped("readBulletinPosts", std::nullopt, []() -> std::optional<std::vector<BulletinPost>> {
        grsBulletinBoard.requery();
        std::vector<BulletinPost> posts;
        Recordset rows = grsBulletinBoard.clone();
        const PostColumns columns(rows);
        for (; !rows.eof(); rows.moveNext())
            posts.push_back(postAt(rows, columns));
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
        return postAt(rows, PostColumns(rows));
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
