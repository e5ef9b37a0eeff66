#pragma once

// What the notifications and the debug trace make the main window do, put in place while the program runs: the
// received announcements open their messages, a live note shows, an administrator's disconnect and reconnect
// run as the commands, a settings notice reloads the settings; while the Net Listen item is checked, every line
// of the debug trace also goes to the Net Listen window. Installing again changes nothing; uninstalling puts
// the fallbacks back.
void installMainNotifications();
void uninstallMainNotifications();
