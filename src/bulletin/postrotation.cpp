/*
 * Keeps the viewer's place both as an index into its own list and as the id in m_lngCurrentPostID;
 * every move goes through makeCurrent, which sets both, so a later rebind can find the same post
 * by id wherever it stands.
 */
#include "bulletin/postrotation.h"

#include <algorithm>

void PostRotation::rebind(std::vector<BulletinPost> posts) {
    m_posts = std::move(posts);
    const auto found = std::find_if(m_posts.cbegin(), m_posts.cend(),
                                    [this](const BulletinPost& post) { return post.lngID == m_lngCurrentPostID; });
    m_current.reset();
    if (found != m_posts.cend())
        m_current = std::size_t(found - m_posts.cbegin());
}

const BulletinPost* PostRotation::show() {
    if (m_posts.empty())
        return nullptr;
    if (!m_current)
        makeCurrent(0);
    return &m_posts[*m_current];
}

void PostRotation::next() {
    if (!m_current)
        return;
    makeCurrent((*m_current + 1) % m_posts.size());
}

void PostRotation::previous() {
    if (m_posts.empty())
        return;
    // With 3 posts and none current, previous makes index 2 current; from index 0 it also wraps to
    // 2.
    makeCurrent(m_current && *m_current > 0 ? *m_current - 1 : m_posts.size() - 1);
}

void PostRotation::tick() {
    if (m_posts.size() > 1)
        next();
}

void PostRotation::makeCurrent(std::size_t index) {
    m_current = index;
    m_lngCurrentPostID = m_posts[index].lngID;
}
