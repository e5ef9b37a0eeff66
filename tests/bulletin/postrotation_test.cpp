/*
 * Tests a rotation over a list of bulletin posts, and the function that places the viewer inside
 * its area. Each rotation test rebinds a PostRotation to a list built by posts(). It then checks
 * show(), number() and currentID() after next(), previous() and tick(). shown() calls show()
 * before it reads number(), so the position it reports is the one drawn. The placement test checks
 * viewerPlace against fixed sizes and a margin.
 */
#include "bulletin/postrotation.h"
#include "bulletin/viewerplace.h"

#include <gtest/gtest.h>

namespace {

// Builds posts that differ only by lngID, in the given order. Every other field keeps its default.
std::vector<BulletinPost> posts(std::initializer_list<qint32> ids) {
    std::vector<BulletinPost> list;
    for (qint32 id : ids) {
        BulletinPost post;
        post.lngID = id;
        list.push_back(post);
    }
    return list;
}

// The shown post's id and its position, as the viewer draws them.
std::pair<qint32, qint32> shown(PostRotation& rotation) {
    const BulletinPost* post = rotation.show();
    // A rotation with nothing to show gives a null post, which is reported as id 0.
    return {post ? post->lngID : 0, rotation.number()};
}

} // namespace

TEST(PostRotation, StepsAroundInBothDirections) {
    PostRotation rotation;
    EXPECT_EQ(shown(rotation), std::pair(0, 0)) << "nothing to show";
    rotation.next();
    rotation.previous();
    EXPECT_EQ(shown(rotation), std::pair(0, 0));

    rotation.rebind(posts({7, 8, 9}));
    EXPECT_EQ(shown(rotation), std::pair(7, 1)) << "the first post comes first";
    rotation.next();
    rotation.next();
    EXPECT_EQ(shown(rotation), std::pair(9, 3));
    rotation.next();
    EXPECT_EQ(shown(rotation), std::pair(7, 1)) << "after the last comes the first";
    rotation.previous();
    EXPECT_EQ(shown(rotation), std::pair(9, 3)) << "before the first comes the last";
    EXPECT_EQ(rotation.currentID(), 9);

    // With a single post, three ticks and one next all land on that same post.
    rotation.rebind(posts({4}));
    rotation.show();
    for (int ticks = 0; ticks < 3; ++ticks)
        rotation.tick();
    rotation.next();
    EXPECT_EQ(shown(rotation), std::pair(4, 1)) << "one post: the tick stands still, >> shows it again";
}

TEST(PostRotation, ANewListKeepsTheShownPostByIdOrStartsOver) {
    PostRotation rotation;
    rotation.rebind(posts({7, 8, 9}));
    rotation.show();
    rotation.next();
    // Post 8 was second in the old list and is third in the new one, so the rotation follows the
    // id, not the index.
    rotation.rebind(posts({5, 6, 8, 9}));
    EXPECT_EQ(rotation.number(), 3) << "the shown post at its new place";
    EXPECT_EQ(shown(rotation), std::pair(8, 3));

    // The shown post is gone and nothing was redrawn yet: >> and the tick do nothing, << takes the last post.
    rotation.rebind(posts({5, 6, 9}));
    // Post 8 is absent from the new list. number() reads 0 while currentID() still reports 8 until
    // a redraw.
    rotation.next();
    rotation.tick();
    EXPECT_EQ(rotation.number(), 0);
    EXPECT_EQ(rotation.currentID(), 8);
    rotation.previous();
    EXPECT_EQ(shown(rotation), std::pair(9, 3));

    rotation.rebind(posts({5, 6}));
    EXPECT_EQ(shown(rotation), std::pair(5, 1)) << "a redraw starts over at the first post";
}

TEST(ViewerPlace, BottomRightInsideTheAreaAndNeverOutsideIt) {
    // 800 - 300 - 13 = 487 and 600 - 200 - 13 = 387, so the viewer's corner sits 13 units inside
    // the area's bottom right.
    EXPECT_EQ(viewerPlace(QSize(800, 600), QSize(300, 200), 13), QPoint(487, 387));
    // 310 - 300 - 13 is negative, so the left clamps to 0 while the top still fits.
    EXPECT_EQ(viewerPlace(QSize(310, 600), QSize(300, 200), 13), QPoint(0, 387));
    // Both dimensions are too small, so both coordinates clamp to 0.
    EXPECT_EQ(viewerPlace(QSize(200, 100), QSize(300, 200), 13), QPoint(0, 0));
}
