#pragma once

#include <QString>

class QAbstractButton;
class QDateEdit;

// Types a date into a date box as a user does: its window shown and active, the box takes the focus, its text is
// selected and replaced key by key.
void typeIntoDateBox(QDateEdit* box, const QString& text);
// Clicks a button with the mouse, so that the focus moves to it from the box typed into, as it does for a user.
void clickWithMouse(QAbstractButton* button);
