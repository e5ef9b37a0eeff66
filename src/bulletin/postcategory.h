#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

struct BulletinPost;

// Where a post's display period lies against today, by whole days with both days included.
enum class PostCategory {
    Past = 0,    // its last day was before today
    Current = 1, // today lies between its first and last day
    Future = 2,  // its first day is after today (and its last day is not before it), or a day that is no date
};

PostCategory postCategory(const BulletinPost& post);
// The same from the period's days as parsed from the post (nothing: the text is no date).
PostCategory postCategory(const std::optional<QDateTime>& from, const std::optional<QDateTime>& until,
                          const QDate& today);

// A stored day as "mm/dd/yyyy"; a text that is no date stays as it is.
QString postDayText(const QString& strStored);
QString postDayText(const std::optional<QDateTime>& parsed, const QString& strStored);
