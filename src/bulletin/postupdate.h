#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The values of a post that the user changed; only those are written.
struct PostChanges {
    std::optional<QDate> displayFrom;  // B5
    std::optional<QDate> displayUntil; // B6
    std::optional<qint32> groupID;     // B3
    std::optional<QString> message;    // B7
    std::optional<QString> subject;    // B8
};

// "UPDATE B SET ... WHERE B1 = id" with one assignment per changed value, in the order from, until, group,
// message, subject; the days as "mm/dd/yyyy". Every value is coded for its column; texts stand between double
// quotes. "" when a value cannot be coded.
QString buildPostUpdateSQL(qint32 lngPostID, const PostChanges& changes);

// Writes the changes through executeSQL, which shows its own box when the statement fails. True when nothing
// failed, also when nothing was changed and no statement ran. False, with nothing written, when the post is gone
// or the session may not change it (mayChangeBulletinPost of its stored creator).
bool updateBulletinPost(qint32 lngPostID, const PostChanges& changes);
