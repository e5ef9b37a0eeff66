#pragma once

#include "bulletin/bulletinpost.h"
#include "bulletin/postcategory.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The manager's list of posts: one row per post with the texts it shows.
struct PostListRow {
    BulletinPost post;
    PostCategory category = PostCategory::Future;
    QString strCreator;      // the creator's name; "<SYSTEM>" for 0
    QString strDisplayFrom;  // "mm/dd/yyyy"
    QString strDisplayUntil; // "mm/dd/yyyy"
    QString strDisplayFor;   // the group's name; "" for a group that no longer exists
};

// The fields the list sorts by, as the sort list names them.
QStringList postSortFields();

// Refills `rows` with the rows of the posts whose category is ticked (shown[0] past, [1] current, [2] future), in
// the posts' order. The list is rebuilt on every refresh: `rows` keeps its storage.
void buildPostList(const std::vector<BulletinPost>& posts, const std::array<bool, 3>& shown,
                   std::vector<PostListRow>& rows);

// Sorts the rows by "Field ASC" or "Field DESC" (a field alone ascends), keeping the order of equal rows. The
// dates (CreatedOn, DisplayFrom, DisplayUntil) compare as dates, a text that is no date before every date; the
// other fields compare as texts without regard to letter case. An unknown field leaves the order as it is.
void sortPostList(std::vector<PostListRow>& rows, const QString& strPostSort);
