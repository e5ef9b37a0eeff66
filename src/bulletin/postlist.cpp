#include "bulletin/postlist.h"

#include "db/modBrevantixGets.h"
#include "platform/clock.h"
#include "platform/datetext.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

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

// What a row sorts by: its text, or its date read once before the sort.
struct SortKey {
    QString text;
    std::optional<QDateTime> date;
};

int compareKeys(const SortKey& a, const SortKey& b, bool date) {
    if (!date)
        return QString::compare(a.text, b.text, Qt::CaseInsensitive);
    if (!a.date || !b.date)
        return int(bool(a.date)) - int(bool(b.date));
    return *a.date < *b.date ? -1 : (*b.date < *a.date ? 1 : 0);
}

// A look-up asked once per id in one build of the list.
QString remembered(QHash<qint32, QString>& known, qint32 id, QString (*lookUp)(qint32)) {
    auto found = known.constFind(id);
    if (found == known.constEnd())
        found = known.insert(id, lookUp(id));
    return *found;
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
    QHash<qint32, QString> creators, groups;
    const QDate day = today();
    for (const BulletinPost& post : posts) {
        const auto from = datetext::parse(post.strDisplayFrom);
        const auto until = datetext::parse(post.strDisplayUntil);
        const PostCategory category = postCategory(from, until, day);
        if (!shown[std::size_t(category)])
            continue;
        rows.push_back({post, category, remembered(creators, post.lngCreatorID, getUserNameFromDB),
                        postDayText(from, post.strDisplayFrom), postDayText(until, post.strDisplayUntil),
                        remembered(groups, post.lngGroupID, getGroupName)});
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
    // The keys are sorted through row numbers, so that the rows themselves move once.
    std::vector<SortKey> keys;
    keys.reserve(rows.size());
    for (const PostListRow& row : rows) {
        SortKey key{field->text(row), std::nullopt};
        if (field->date)
            key.date = datetext::parse(key.text);
        keys.push_back(std::move(key));
    }
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return direction * compareKeys(keys[a], keys[b], field->date) < 0;
    });
    std::vector<PostListRow> sorted;
    sorted.reserve(rows.size());
    for (std::size_t from : order)
        sorted.push_back(std::move(rows[from]));
    rows = std::move(sorted);
}
