#pragma once

class QMainWindow;

// An access key (Alt and a letter) shared by the menu bar and a control of an MDI child window is ambiguous to
// Qt, whose handling then ignores where the focus is. In this window the key acts on the button of the child window
// that has the focus when that window has one with the key, otherwise on the menu bar's entry.
void resolveAccessKeys(QMainWindow* window);
