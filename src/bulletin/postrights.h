#pragma once

#include <QtGlobal>

// Who may do what on the bulletin board. The rights are asked where an action runs, not only by the menus that
// offer it; each of the last three reads the current session (gobjDBAdmin, gobjMyPreferences), and a full
// administrator is one by the session's level and the stored one (isFullAdministrator).

// Whether the posting setting lets a user of that administrator level post: 0 everyone, 1 partial or full
// administrators, 2 full administrators. Any other setting lets nobody post.
bool permitsPosting(qint32 intBBSPermissions, qint32 intAdmin);

// Whether the current user may write a new post now: the bulletin board is on, the user is a user ("<NO USER>"
// never posts) and the posting setting lets the user's level post.
bool mayPostBulletin();

// Whether the current user may open the manager of every post: full administrators only.
bool mayManageBulletinBoard();

// Whether the current user may change or delete a post of that creator: its author or a full administrator.
// Posts of "<SYSTEM>" (creator 0) nobody changes.
bool mayChangeBulletinPost(qint32 lngCreatorID);
