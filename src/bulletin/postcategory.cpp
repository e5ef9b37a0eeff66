#include "bulletin/postcategory.h"

#include "bulletin/bulletinpost.h"
#include "platform/clock.h"
#include "platform/datetext.h"

PostCategory postCategory(const BulletinPost& post) {
    return postCategory(datetext::parse(post.strDisplayFrom), datetext::parse(post.strDisplayUntil), today());
}

PostCategory postCategory(const std::optional<QDateTime>& from, const std::optional<QDateTime>& until,
                          const QDate& today) {
    if (!from || !until)
        return PostCategory::Future;
    // The last day first: a period that ends before it begins is past once its last day is.
    if (today > until->date())
        return PostCategory::Past;
    return today < from->date() ? PostCategory::Future : PostCategory::Current;
}

QString postDayText(const QString& strStored) {
    return postDayText(datetext::parse(strStored), strStored);
}

QString postDayText(const std::optional<QDateTime>& parsed, const QString& strStored) {
    return parsed ? datetext::date(parsed->date()) : strStored;
}
