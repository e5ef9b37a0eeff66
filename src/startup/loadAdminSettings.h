#pragma once

// Loads gobjDBAdmin from the settings row of grsAdmin: every property first takes its field's default, then
// the stored value (Null gives the field's fallback; a column that is missing or does not convert keeps the
// default). Then it settles the database version, refuses a client older than the database's minimum (with a
// message), keeps the notification socket on the bounded port, reads the creation date, switches the feature
// menus, applies the bounds, and ends with the current user's login, whose result it gives. False, without a
// message, when the row cannot be read or any later step fails.
//
// It runs at every connect and on every refresh pass; a call made while another is still running (inside its
// question or login) returns true at once and changes nothing.
bool loadAdminSettings();
