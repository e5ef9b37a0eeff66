#pragma once

// Settles the current user from the profile's default user and the last user
// id: special users, a name that matches nobody and an empty user table are
// handled, the admin level and the password flag set, the preferences applied
// and the password asked when needed; then the menus name the user, the user's
// message recordsets are reopened and the profile is saved. False while a
// set-up or user-choice window is showing, when no user was chosen, when the
// password was not confirmed, when applying the preferences failed, or on a
// failure.
bool loginDefaultUser();
