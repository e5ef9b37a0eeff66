/*
 * Derives the window icon from the current user's status, and the caption from the user and the
 * open database. A 1500 ms timer steps the icon through the characters of the shared IconCycle.
 * Each tick wraps a position that is out of range back to 1, shows the picture for that character
 * and moves on by one. restartIconCycle resets the position and starts the timer. The tray
 * functions only switch MainView's tray flag, which the window follows.
 */
#include "mainwindow/iconcycle.h"

#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "mainwindow/maintimers.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/mainmenus.h"

#include <QTimer>

namespace {

constexpr int kIconPeriodMs = 1500;
constexpr qsizetype kTrayTipLength = 63;

} // namespace

Picture statusPicture(const QString& strStatus) {
    if (strStatus == u"IN")
        return Picture::Green;
    if (strStatus == u"OUT")
        return Picture::Red;
    if (strStatus == u"DND")
        return Picture::Blue;
    if (strStatus == u"VACA")
        return Picture::Yellow;
    return Picture::Rainbow;
}

QString mainCaption(const QString& strUser, bool bolOnline, const QString& strDBName) {
    QString caption = QStringLiteral("Brevantix - ") + strUser;
    if (bolOnline)
        caption += QStringLiteral(" - ") + strDBName;
    return caption;
}

QString trayTip(const QString& strCaption) {
    // A caption of 63 characters or fewer comes back whole.
    return strCaption.left(kTrayTipLength);
}

void setIcon() {
    const QString& user = gobjMyPreferences.strDefaultUser;
    mainView().setIcon(statusPicture(getUserStatus(user)));
    mainView().setCaption(mainCaption(user, gcnDatabase.isOpen(), gobjDBAdmin.strDBName));
}

IconCycle& iconCycle() {
    static IconCycle cycle;
    return cycle;
}

QTimer& tmrIcon() {
    // The QTimer is made on the first call, stopped; later calls return the same one.
    static MainTimer timer("tmrIcon", kIconPeriodMs, tmrIcon_Timer);
    return timer.get();
}

void tmrIcon_Timer() {
    IconCycle& c = iconCycle();
    if (c.strIconCycle.isEmpty())
        return;
    // The cycle may have shrunk since the last tick. With "0102" at position 5, the position
    // becomes 1, '0' shows the status picture, and the next tick is at 2 (note).
    if (c.lngIconCyclePos > c.strIconCycle.size() || c.lngIconCyclePos < 1)
        c.lngIconCyclePos = 1;
    switch (c.strIconCycle.at(c.lngIconCyclePos - 1).unicode()) {
    case u'1':
        mainView().setIcon(Picture::Note);
        break;
    case u'2':
        mainView().setIcon(Picture::Phone);
        break;
    case u'3':
        mainView().setIcon(Picture::Vacation);
        break;
    default:
        // '0' and any unknown character redraw the status picture, and the caption with it.
        setIcon();
    }
    ++c.lngIconCyclePos;
}

void restartIconCycle() {
    iconCycle().lngIconCyclePos = 1;
    // The interval is set again so a restart always ticks every 1500 ms; start() on a running
    // timer begins the period anew.
    tmrIcon().setInterval(kIconPeriodMs);
    tmrIcon().start();
}

void addToSystemTray() {
    mainView().setTrayShown(true);
}

void removeFromSystemTray() {
    mainView().setTrayShown(false);
}

void mnuSysTray_Click() {
    // The check mark has already moved, so its state is the one the user just chose.
    if (isMenuItemChecked(QStringLiteral("mnuSysTray")))
        addToSystemTray();
    else
        removeFromSystemTray();
}
