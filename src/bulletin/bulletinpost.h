#pragma once

#include "db/storedcolumn.h"
#include "platform/variant.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

// One post of the bulletin board (a row of table B), every value decoded.
struct BulletinPost {
    qint32 lngID = -1;        // B1
    qint32 lngCreatorID = -1; // B2; 0 is "<SYSTEM>"
    qint32 lngGroupID = -1;   // B3, the global group the post is shown to
    QString strCreatedOn;     // B4, "mm/dd/yyyy hh:nn:ss AMPM"
    QString strDisplayFrom;   // B5, the first day shown
    QString strDisplayUntil;  // B6, the last day shown
    QString strMessage;       // B7; empty when read as stored
    QString strSubject;       // B8
    // B7 as stored, when read so: the read's column of messages and the post's row in it.
    std::shared_ptr<const StoredColumn> storedMessages;
    qint32 lngStoredRow = -1;
};

// How a read gives the message: decoded, or as stored for a list that decodes only the messages it shows.
enum class PostMessage { Decoded, Stored };

// Every post after a requery of grsBulletinBoard, in its row order; nothing when the requery or a read failed.
std::optional<std::vector<BulletinPost>> readBulletinPosts(PostMessage message = PostMessage::Decoded);
// The same into `posts`, which keeps its storage for a list read over and over; false on failure, `posts` then
// holding any part of the read.
bool readBulletinPosts(std::vector<BulletinPost>& posts, PostMessage message);
// The message of a post read with its message as stored, decoded as a read decodes it; "" for any other post.
QString decodedPostMessage(const BulletinPost& post);

// The post with that id after a requery of grsBulletinBoard (a failed requery leaves the rows last read); nothing
// when no row has it or on failure.
std::optional<BulletinPost> findBulletinPost(qint32 lngPostID);

// A group that a post can be shown to: a global group (owner 0) of grsGroupNames.
struct PostGroup {
    qint32 lngID = -1;
    QString strName;
};
// The global groups in grsGroupNames' order; empty on failure.
QList<PostGroup> globalGroups();
// Whether a global group of that id is among them.
bool isGlobalGroup(qint32 lngGroupID);
