#include "bulletin/postlist.h"

#include "db/modBrevantixGets.h"
#include "platform/datetext.h"

#include <QDateTime>
#include <algorithm>

namespace {

// A field of the list: the text it sorts by and whether that text is a date.
struct SortField {
    const char* name;
    QString (*text)(const PostListRow&);
    bool date;
};

const SortField kSortFields[] = {
    {"Creator", [](const PostListRow& row) { return row.strCreator; }, false},
    {"CreatedOn", [](const PostListRow& row) { return row.post.strCreatedOn; }, true},
    {"DisplayFrom", [](const PostListRow& row) { return row.strDisplayFrom; }, true},
    {"DisplayUntil", [](const PostListRow& row) { return row.strDisplayUntil; }, true},
    {"DisplayFor", [](const PostListRow& row) { return row.strDisplayFor; }, false},
    {"Subject", [](const PostListRow& row) { return row.post.strSubject; }, false},
};

int compareDates(const QString& a, const QString& b) {
    const auto first = datetext::parse(a);
    const auto second = datetext::parse(b);
    if (!first || !second)
        return int(bool(first)) - int(bool(second));
    return *first < *second ? -1 : (*second < *first ? 1 : 0);
}

} // namespace

QStringList postSortFields() {
    QStringList names;
    for (const SortField& field : kSortFields)
        names << QString::fromLatin1(field.name);
    return names;
}

std::vector<PostListRow> buildPostList(const std::vector<BulletinPost>& posts, const std::array<bool, 3>& shown) {
    std::vector<PostListRow> rows;
    for (const BulletinPost& post : posts) {
        const PostCategory category = postCategory(post);
        if (!shown[std::size_t(category)])
            continue;
        rows.push_back({post, category, getUserNameFromDB(post.lngCreatorID), postDayText(post.strDisplayFrom),
                        postDayText(post.strDisplayUntil), getGroupName(post.lngGroupID)});
    }
    return rows;
}

void sortPostList(std::vector<PostListRow>& rows, const QString& strPostSort) {
    const QStringList words = strPostSort.split(u' ', Qt::SkipEmptyParts);
    const auto field = std::find_if(std::cbegin(kSortFields), std::cend(kSortFields), [&](const SortField& f) {
        return !words.isEmpty() && words.first() == QLatin1String(f.name);
    });
    if (field == std::cend(kSortFields))
        return;
    const int direction = words.size() > 1 && words[1] == u"DESC" ? -1 : 1;
    std::stable_sort(rows.begin(), rows.end(), [&](const PostListRow& a, const PostListRow& b) {
        const QString first = field->text(a);
        const QString second = field->text(b);
        const int order =
            field->date ? compareDates(first, second) : QString::compare(first, second, Qt::CaseInsensitive);
        return direction * order < 0;
    });
}
