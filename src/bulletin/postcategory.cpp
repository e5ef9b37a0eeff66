#include "bulletin/postcategory.h"

#include "bulletin/bulletinpost.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "util/timeunits.h"

PostCategory postCategory(const BulletinPost& post) {
    switch (isDateOutsideRange(datetext::date(today()), post.strDisplayFrom, post.strDisplayUntil)) {
    case 0:
        return PostCategory::Current;
    case 1:
        return PostCategory::Past;
    default:
        return PostCategory::Future;
    }
}

QString postDayText(const QString& strStored) {
    const auto day = datetext::parse(strStored);
    return day ? datetext::date(day->date()) : strStored;
}
