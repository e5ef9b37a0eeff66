/*
 * Holds shared helpers for the message windows: background and icon, centring, locked or editable
 * text boxes, display line endings, and user lists whose entries carry ids behind a placeholder.
 */
#include "messages/widgets/messagewindowlook.h"

#include "messages/noterecipients.h"
#include "toolkit/widgets/colours.h"
#include "toolkit/widgets/pictures.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QWidget>

// Auto-fill is needed so the palette's Window colour is actually painted behind the child widgets.
void paintMessageWindow(QWidget* window, quint32 bgr) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, bgrColour(bgr));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

void setMessageWindowIcon(QWidget* window, Picture picture) {
    window->setWindowIcon(QIcon(picturePixmap(picture)));
}

// adjustSize runs first so rect() reflects the laid-out size. Without a primary screen the window
// stays where it is.
void centreOnScreen(QWidget* window) {
    window->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

QLineEdit* makeTextBox(QWidget* parent, const char* name, int maxLength, bool locked) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    box->setReadOnly(locked);
    return box;
}

// Works on a copy, turning each CRLF pair into a single newline.
QString shownLines(const QString& stored) {
    return QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Signals are blocked while the list is refilled. Index 0 is "<select user>" with data -1,
// followed by the listed users with their ids.
void fillUserList(QComboBox* list) {
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItem(QStringLiteral("<select user>"), -1);
    for (const ListedUser& user : noteUserList())
        list->addItem(user.strName, user.lngUserID);
    list->setCurrentIndex(0);
}

// Returns -1 for the placeholder (index 0) or for no selection (-1); for example, index 2 returns
// that entry's stored id.
qint32 selectedEntryID(const QComboBox* list) {
    return list->currentIndex() > 0 ? list->currentData().toInt() : -1;
}
