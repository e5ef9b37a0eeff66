#pragma once

#include "mainwindow/mainview.h"

#include <QString>

class QTimer;

// The main window's icon and caption, and the cycle that shows the kinds of unread messages in the icon.

// The picture of a user's status: "IN" green, "OUT" red, "DND" blue, "VACA" yellow (exact text), anything else
// multi-coloured.
Picture statusPicture(const QString& strStatus);
// "Brevantix - " and the user, and while online " - " and the database's name.
QString mainCaption(const QString& strUser, bool bolOnline, const QString& strDBName);
// The tray icon's tip for a caption: at most its first 63 characters.
QString trayTip(const QString& strCaption);

// The window icon from the current user's status and the caption from the user and the database.
void setIcon();

// The pictures the icon goes through, two characters a kind of unread message ("0" the status picture, "1"
// note, "2" phone message, "3" vacation request), and the 1-based position the next tick shows.
struct IconCycle {
    QString strIconCycle;
    qint32 lngIconCyclePos = 1;
};
IconCycle& iconCycle();

// tmrIcon (1500 ms, created stopped): one step of the cycle a tick; an empty cycle leaves the icon alone.
QTimer& tmrIcon();
void tmrIcon_Timer();
// The cycle from its first position, ticking.
void restartIconCycle();

// The tray icon. The "Keep In System Tray" command runs after the click has moved the item's check mark: it adds
// the icon while the item is checked and removes it otherwise.
void addToSystemTray();
void removeFromSystemTray();
void mnuSysTray_Click();
