#pragma once

#include "bulletin/bulletinpost.h"

#include <QString>
#include <optional>
#include <vector>

// The posts the current user sees today, in grsBulletinBoard's order after a requery: those whose display period
// holds today and whose group (by id) still exists and has the current user (by id) as a member. Nothing when the
// bulletin board is off. Nothing is read as nothing to show: no posts when a membership cannot be read, and
// nothing at all when the posts cannot be.
std::optional<std::vector<BulletinPost>> postsForCurrentUser();

// The text shown for a post: "From: " and the creator's name, "On: " and the creation time, "RE: " and the
// subject, an empty line and the message, joined by CR LF.
QString postText(const BulletinPost& post);
