#pragma once

// The main window's menus by connection state. Online: Disconnect shown, Connect hidden, the Edit, View,
// Action, Admin Controls and Debug menus and the connected commands enabled (the settings load and the login
// that follow narrow some of them again). Offline: Connect shown, Disconnect hidden, those menus and commands
// disabled except Preferences; Exit, the Window and Help menus and the tray's restore and Exit stay usable.
// False when an entry could not be switched.
bool applyConnectedMenus();
bool applyOfflineMenus();
