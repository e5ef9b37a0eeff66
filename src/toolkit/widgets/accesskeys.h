#pragma once

class QMainWindow;

// An access key (Alt and a letter) shared by the menu bar and a control of an MDI child window is ambiguous to
// Qt, which then acts on neither. In this window it always acts: on the control of the child window that has the
// focus when that window has one control with the key, otherwise on the menu bar's entry.
void resolveAccessKeys(QMainWindow* window);
