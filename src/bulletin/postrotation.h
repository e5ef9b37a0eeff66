#pragma once

#include "bulletin/bulletinpost.h"

#include <optional>
#include <vector>

// The viewer's place among the posts it rotates through. A post is current or none is; the viewer remembers the
// id of the post it last showed, so that a new list keeps that post current wherever it now stands.
class PostRotation {
public:
    // Takes a new list: the remembered post is current again when the list holds it, otherwise none is.
    void rebind(std::vector<BulletinPost> posts);

    // For a redraw: with no current post the first one becomes current. The post to show, or nullptr for an
    // empty list.
    const BulletinPost* show();

    // The next post, the first after the last. Nothing happens on an empty list or while no post is current.
    void next();
    // The post before, the last before the first; with no post current, the last one.
    void previous();
    // A tick of the rotation: next, when there is more than one post.
    void tick();

    // The current post's position from 1; 0 while none is current.
    qint32 number() const { return m_current ? qint32(*m_current) + 1 : 0; }
    qint32 count() const { return qint32(m_posts.size()); }
    // The id of the post last made current; 0 before any.
    qint32 currentID() const { return m_lngCurrentPostID; }

private:
    void makeCurrent(std::size_t index);

    std::vector<BulletinPost> m_posts;
    std::optional<std::size_t> m_current;
    qint32 m_lngCurrentPostID = 0;
};
