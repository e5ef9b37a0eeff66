/*
 * Hands files and addresses to the desktop and returns whether QDesktopServices accepted each one.
 */
#include "platform/widgets/QtShell.h"

#include <QDesktopServices>
#include <QUrl>

bool QtShell::openFile(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtShell::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}
