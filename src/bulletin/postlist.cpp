#include "bulletin/postlist.h"

#include "bulletin/textmemo.h"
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

// A stored day as parsed and as shown. Thousands of posts share a few hundred days, and reading a date in local
// time is costly, so one build reads each distinct text once.
struct Day {
    std::optional<QDateTime> parsed;
    QString text;
};

Day dayOf(const QString& strStored) {
    const auto parsed = datetext::parse(strStored);
    return {parsed, postDayText(parsed, strStored)};
}

// Each row's place among the distinct keys: rows with keys that compare equal share a rank. The keys are read
// and compared once per distinct text, not once per row and comparison.
std::vector<int> sortRanks(const std::vector<PostListRow>& rows, const SortField& field) {
    std::vector<SortKey> keys;
    TextMemo<int> distinct;
    std::vector<int> ofRow;
    ofRow.reserve(rows.size());
    for (const PostListRow& row : rows)
        ofRow.push_back(distinct.find(field.text(row), [&](const QString& text) {
            keys.push_back({text, field.date ? datetext::parse(text) : std::nullopt});
            return int(keys.size()) - 1;
        }));
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return compareKeys(keys[std::size_t(a)], keys[std::size_t(b)], field.date) < 0; });
    std::vector<int> rank(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const bool tied =
            i > 0 && compareKeys(keys[std::size_t(order[i - 1])], keys[std::size_t(order[i])], field.date) == 0;
        rank[std::size_t(order[i])] = tied ? rank[std::size_t(order[i - 1])] : int(i);
    }
    for (int& r : ofRow)
        r = rank[std::size_t(r)];
    return ofRow;
}

// The rows in the order of their ranks (0 and up), ascending or descending, equal ranks in their own order:
// ranks are small numbers, so each row is counted into its place rather than compared.
std::vector<std::size_t> stableOrder(const std::vector<int>& ranks, int direction) {
    const int top = ranks.empty() ? 0 : *std::max_element(ranks.cbegin(), ranks.cend());
    const auto slot = [&](int rank) { return std::size_t(direction > 0 ? rank : top - rank); };
    std::vector<std::size_t> next(std::size_t(top) + 2, 0);
    for (int rank : ranks)
        ++next[slot(rank) + 1];
    std::partial_sum(next.begin(), next.end(), next.begin());
    std::vector<std::size_t> order(ranks.size());
    for (std::size_t row = 0; row < ranks.size(); ++row)
        order[next[slot(ranks[row])]++] = row;
    return order;
}

// Puts row order[i] in place i, moving the rows within their own storage: a cycle of places at a time, each row
// moved once, `order` used up as the places are filled.
void permute(std::vector<PostListRow>& rows, std::vector<std::size_t> order) {
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start)
            continue;
        PostListRow first = std::move(rows[start]);
        std::size_t place = start;
        while (order[place] != start) {
            const std::size_t from = std::exchange(order[place], place);
            rows[place] = std::move(rows[from]);
            place = from;
        }
        order[place] = place;
        rows[place] = std::move(first);
    }
}

} // namespace

QStringList postSortFields() {
    QStringList names;
    for (const SortField& field : kSortFields)
        names << QString::fromLatin1(field.name);
    return names;
}

void buildPostList(const std::vector<BulletinPost>& posts, const std::array<bool, 3>& shown,
                   std::vector<PostListRow>& rows) {
    rows.clear();
    rows.reserve(posts.size());
    QHash<qint32, QString> creators, groups;
    TextMemo<Day> days;
    const QDate day = today();
    for (const BulletinPost& post : posts) {
        const Day& from = days.find(post.strDisplayFrom, dayOf);
        const Day& until = days.find(post.strDisplayUntil, dayOf);
        const PostCategory category = postCategory(from.parsed, until.parsed, day);
        if (!shown[std::size_t(category)])
            continue;
        rows.push_back({post, category, remembered(creators, post.lngCreatorID, getUserNameFromDB), from.text,
                        until.text, remembered(groups, post.lngGroupID, getGroupName)});
    }
}

void sortPostList(std::vector<PostListRow>& rows, const QString& strPostSort) {
    const QStringList words = strPostSort.split(u' ', Qt::SkipEmptyParts);
    const auto field = std::find_if(std::cbegin(kSortFields), std::cend(kSortFields), [&](const SortField& f) {
        return !words.isEmpty() && words.first() == QLatin1String(f.name);
    });
    if (field == std::cend(kSortFields))
        return;
    const int direction = words.size() > 1 && words[1] == u"DESC" ? -1 : 1;
    // The rows are sorted through their numbers, so that the rows themselves move once.
    const std::vector<int> ranks = sortRanks(rows, *field);
    permute(rows, stableOrder(ranks, direction));
}
