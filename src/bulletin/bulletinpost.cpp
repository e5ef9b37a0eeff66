/*
 * Reads bulletin-board posts and post groups from the global recordsets into plain structs. Posts
 * can be read with the message decoded at once or with the undecoded message column kept and each
 * post's row noted, for decodedPostMessage to decode on demand. Every public reader runs inside
 * trapped, so a failure gives false, nullopt, an empty string or an empty list instead of
 * propagating.
 */
#include "bulletin/bulletinpost.h"

#include "db/columnreader.h"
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
    // -1 when the value is not a 32-bit integer.
    return decodeField(rs, field).toInt32().value_or(-1);
}

// The post of the reader's current row, which is row `row` of the read.
BulletinPost postAt(ColumnReader& read, PostMessage message = PostMessage::Decoded, qint32 row = -1) {
    BulletinPost post;
    post.lngID = read(fieldB1).toInt32().value_or(-1);
    post.lngCreatorID = read(fieldB2).toInt32().value_or(-1);
    post.lngGroupID = read(fieldB3).toInt32().value_or(-1);
    post.strCreatedOn = read(fieldB4).toString();
    // Thousands of posts share a few hundred days.
    post.strDisplayFrom = read.repeated(fieldB5).toString();
    post.strDisplayUntil = read.repeated(fieldB6).toString();
    if (message == PostMessage::Decoded) {
        // Decoded now; otherwise the whole stored column is shared and only this post's row index
        // is kept for decoding later.
        post.strMessage = read(fieldB7).toString();
    } else {
        post.storedMessages = read.storedColumn(fieldB7);
        post.lngStoredRow = row;
    }
    post.strSubject = read(fieldB8).toString();
    return post;
}

} // namespace

std::optional<std::vector<BulletinPost>> readBulletinPosts(PostMessage message) {
    std::vector<BulletinPost> posts;
    if (!readBulletinPosts(posts, message))
        return std::nullopt;
    return posts;
}

bool readBulletinPosts(std::vector<BulletinPost>& posts, PostMessage message) {
    return trapped("readBulletinPosts", false, [&] {
        // Cleared first, so the caller's old posts never mix with the new ones.
        posts.clear();
        grsBulletinBoard.requery();
        Recordset rows = grsBulletinBoard.clone();
        // Clamped at zero so a negative count, such as -1, cannot become a huge size_t request.
        posts.reserve(std::size_t(std::max(rows.recordCount(), 0)));
        ColumnReader read(rows);
        for (qint32 row = 0; !rows.eof(); rows.moveNext(), ++row)
            posts.push_back(postAt(read, message, row));
        return true;
    });
}

QString decodedPostMessage(const BulletinPost& post) {
    // Posts read with PostMessage::Decoded carry no stored column; their text is already in
    // strMessage.
    if (!post.storedMessages)
        return QString();
    return trapped("decodedPostMessage", QString(),
                   [&] { return decodeFromDB(post.storedMessages->at(post.lngStoredRow), fieldB7.lngID).toString(); });
}

std::optional<BulletinPost> findBulletinPost(qint32 lngPostID) {
    return trapped("findBulletinPost", std::nullopt, [&]() -> std::optional<BulletinPost> {
        // Trapped on its own, so a failed requery still searches the rows already held.
        trapped("findBulletinPost requery", [] { grsBulletinBoard.requery(); });
        Recordset rows = grsBulletinBoard.clone();
        rows.setFilter(filterNumber(fieldB1, lngPostID));
        if (rows.eof())
            return std::nullopt;
        ColumnReader read(rows);
        // Read with the message decoded and row -1, since no stored column is kept.
        return postAt(read);
    });
}

QList<PostGroup> globalGroups() {
    return trapped("globalGroups", QList<PostGroup>(), [] {
        QList<PostGroup> groups;
        Recordset rows = grsGroupNames.clone();
        // Global groups are the rows whose fieldG3 is 0.
        rows.setFilter(filterNumber(fieldG3, 0));
        for (; !rows.eof(); rows.moveNext())
            groups.append({numberOf(rows, fieldG1), textOf(rows, fieldG2)});
        return groups;
    });
}

bool isGlobalGroup(qint32 lngGroupID) {
    // Reads the groups afresh on each call; any read failure gives an empty list and therefore
    // false.
    const QList<PostGroup> groups = globalGroups();
    return std::any_of(groups.cbegin(), groups.cend(),
                       [&](const PostGroup& group) { return group.lngID == lngGroupID; });
}
