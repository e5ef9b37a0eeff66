/*
 * Checks that QtShell::openFile passes a path to the desktop as a file URL. While FileUrlCatcher
 * lives, it is registered as the handler for the file scheme. QDesktopServices therefore delivers
 * the URL to its open slot instead of launching anything.
 */
#include "platform/widgets/QtShell.h"

#include <QDesktopServices>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Takes the desktop's file URLs in place of the desktop.
class FileUrlCatcher : public QObject {
    Q_OBJECT
public:
    FileUrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~FileUrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

TEST(QtShell, AFileGoesToTheDesktopAsAFileUrl) {
    FileUrlCatcher desktop;
    QTemporaryDir folder;
    // The blank, '#', '&' and quotes need URL escaping; the toLocalFile round trip shows nothing
    // was lost.
    const QString path = folder.filePath("Log File #1 & 'x'.txt");
    EXPECT_TRUE(QtShell().openFile(path));
    ASSERT_EQ(desktop.urls.size(), 1);
    EXPECT_EQ(desktop.urls[0], QUrl::fromLocalFile(path));
    EXPECT_EQ(desktop.urls[0].toLocalFile(), path);
}

} // namespace

#include "qtshell_test.moc"
