#include "bulletin/postcategory.h"

#include "bulletin/bulletinpost.h"
#include "platform/clock.h"
#include "platform/datetext.h"

PostCategory postCategory(const BulletinPost& post) {
    return postCategory(datetext::parse(post.strDisplayFrom), datetext::parse(post.strDisplayUntil), today());
}

PostCategory postCategory(const std::optional<QDateTime>& from, const std::optional<QDateTime>& until,
                          const QDate& today) {
    if (!from || !until || today < from->date())
        return PostCategory::Future;
    return today > until->date() ? PostCategory::Past : PostCategory::Current;
}

QString postDayText(const QString& strStored) {
    return postDayText(datetext::parse(strStored), strStored);
}

QString postDayText(const std::optional<QDateTime>& parsed, const QString& strStored) {
    return parsed ? datetext::date(parsed->date()) : strStored;
}
