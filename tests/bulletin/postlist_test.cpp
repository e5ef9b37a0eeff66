/*
 * Checks sortPostList, which orders list rows by a "Field ASC" or "Field DESC" string. Dates are
 * ordered by calendar value, texts ignore letter case, and ties keep their input order. The
 * helpers build rows with only id, creator, Display From and creation time set, and turn a sorted
 * vector back into its ids.
 */
#include "bulletin/postlist.h"

#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

PostListRow row(qint32 id, const QString& creator, const QString& from, const QString& created) {
    PostListRow r;
    r.post.lngID = id;
    r.post.strCreatedOn = created;
    r.strCreator = creator;
    r.strDisplayFrom = from;
    return r;
}

// Takes the rows by value, so each call sorts its own copy and the caller's vector stays in input
// order.
QList<qint32> order(std::vector<PostListRow> rows, const QString& sort) {
    sortPostList(rows, sort);
    QList<qint32> ids;
    for (const PostListRow& r : rows)
        ids << r.post.lngID;
    return ids;
}

} // namespace

TEST(PostList, DatesSortAsDatesAndTextsWithoutLetterCase) {
    const std::vector<PostListRow> rows = {
        row(1, "lee, Ann", "12/30/2003", "01/05/2004 01:00:00 PM"),
        row(2, "Fox, Cy", "01/02/2004", "01/05/2004 02:00:00 AM"),
        row(3, "Lee, Ann", "no date", "12/31/2003 11:00:00 PM"),
        row(4, "Ray, Bob", "12/31/2003", "01/05/2004 11:00:00 AM"),
    };
    // A January day of a later year comes after a December day of an earlier one; "no date" before every date.
    EXPECT_EQ(order(rows, "DisplayFrom ASC"), QList<qint32>({3, 1, 4, 2}));
    // Descending reverses the date order, so "no date" comes last.
    EXPECT_EQ(order(rows, "DisplayFrom DESC"), QList<qint32>({2, 4, 1, 3}));
    // Within one day the earlier hour first, whatever its text.
    EXPECT_EQ(order(rows, "CreatedOn ASC"), QList<qint32>({3, 2, 4, 1}));
    // Equal names keep their order, either way.
    EXPECT_EQ(order(rows, "Creator ASC"), QList<qint32>({2, 1, 3, 4}));
    // Descending keeps the tie between ids 1 and 3, whose names differ only in case, in input
    // order rather than reversing it.
    EXPECT_EQ(order(rows, "Creator DESC"), QList<qint32>({4, 1, 3, 2}));
    EXPECT_EQ(order(rows, "Creator"), QList<qint32>({2, 1, 3, 4})) << "a field alone ascends";
    // An unknown field leaves the input order unchanged.
    EXPECT_EQ(order(rows, "Nonsense ASC"), QList<qint32>({1, 2, 3, 4}));
}

// 500 rows drawn from 40 names, each randomly upper-cased, give many case-insensitive ties. The
// fixed seed keeps the data the same on every run. The result must equal std::stable_sort with the
// same comparison.
TEST(PostList, ManyRowsWithManyTiesSortAsAStableSortWould) {
    std::vector<PostListRow> rows;
    QRandomGenerator random(3);
    for (qint32 id = 1; id <= 500; ++id) {
        const QString name = QString("Name %1").arg(random.bounded(40));
        rows.push_back(row(id, random.bounded(2) ? name : name.toUpper(), "", ""));
    }
    for (const bool descending : {false, true}) {
        std::vector<PostListRow> expected = rows;
        // The comparison is strict in both directions, so equal names keep their input order when
        // descending too.
        std::stable_sort(expected.begin(), expected.end(), [&](const PostListRow& a, const PostListRow& b) {
            const int order = QString::compare(a.strCreator, b.strCreator, Qt::CaseInsensitive);
            return descending ? order > 0 : order < 0;
        });
        QList<qint32> ids;
        for (const PostListRow& r : expected)
            ids << r.post.lngID;
        EXPECT_EQ(order(rows, descending ? "Creator DESC" : "Creator ASC"), ids);
    }
}
