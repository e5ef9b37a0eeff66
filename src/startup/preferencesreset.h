#pragma once

#include <optional>

// Puts gobjMyPreferences back to the current defaults of the field descriptors (the built-in ones, or those
// of the default user profile last applied). The paths (log path, database location and type) only when
// bolPaths is true, the user (name, id, admin level 0) only when bolUser is true, the start-up error flag
// only when bolStartupDBError is true; the rest always. Ends by setting gstrNameSortField. A default that does
// not convert leaves its property as it was. Always true.
bool resetPreferencesToDefaults(bool bolPaths, bool bolUser, std::optional<bool> bolStartupDBError = std::nullopt);
