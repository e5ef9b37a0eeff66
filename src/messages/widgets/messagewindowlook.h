#pragma once

#include "toolkit/picture.h"

#include <QString>
#include <Qt>

class QLineEdit;
class QWidget;

// The look the note and phone message windows share: a window colour, a picture of the main window as icon,
// and places on the screen.

// A top-level window with a title, a system menu, and minimise and close buttons.
inline constexpr Qt::WindowFlags kMessageWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                       Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                                       Qt::WindowCloseButtonHint;

// The window's background and the backgrounds of the given children (frames, labels, option buttons, check
// boxes) painted &HBBGGRR; text boxes, lists and buttons keep their own colours.
void paintMessageWindow(QWidget* window, quint32 bgr);
void setMessageWindowIcon(QWidget* window, Picture picture);
void centreOnScreen(QWidget* window);
// A box that shows a text from the database or another user: read-only, its limit the field's typed width.
QLineEdit* makeTextBox(QWidget* parent, const char* name, int maxLength, bool locked);
// The text a box shows for a stored text whose lines may end in CR LF.
QString shownLines(const QString& stored);

class QComboBox;
// Fills a list with "<select user>" and the members of "All" in the current name order, each entry carrying its
// user id (-1 for the placeholder), without running the list's handlers; the placeholder selected.
void fillUserList(QComboBox* list);
// The id that the selected entry of a user or group list carries; -1 for the placeholder.
qint32 selectedEntryID(const QComboBox* list);
