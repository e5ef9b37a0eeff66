#include "shell/widgets/frmMain.h"
#include "support/desk.h"
#include "support/textfit.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QProcess>
#include <QSignalSpy>
#include <unistd.h>

TEST(MainWindow, ShowsItsCaptionAndClosesCleanly) {
    auto* window = new frmMain;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    EXPECT_EQ(window->objectName(), QString("frmMain"));
    EXPECT_EQ(window->windowTitle(), QString("Brevantix - "));
    EXPECT_NE(window->findChild<QMdiArea*>("mdiArea"), nullptr);
    EXPECT_TRUE(textsFit(window));

    QSignalSpy destroyed(window, &QObject::destroyed);
    EXPECT_TRUE(window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(destroyed.count(), 1);
}

TEST(Program, StartsOffscreenAndRuns) {
    const QString binaryDir = QStringLiteral(BREVANTIX_BINARY_DIR);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(binaryDir + "/brevantix", {});
    ASSERT_TRUE(program.waitForStarted(10000));
    // Still running after a moment: it opened its window instead of failing at start.
    EXPECT_FALSE(program.waitForFinished(1500)) << program.readAllStandardError().toStdString();
    program.kill();
    program.waitForFinished(5000);
}

// The uninstall in a fresh home leaves nothing of the program's behind: no memory of accepted notifications, and no
// folder for it.
TEST(Program, UninstallInAFreshHomeWritesNoMemory) {
    Desk desk{QString(), QString()};
    // The program in a folder of its own without a profile, so that nothing left beside the build asks a question.
    const QString program = desk.path("program") + "/brevantix";
    ASSERT_TRUE(QFile::remove(desk.path("program") + "/Brevantix.ini"));
    const QByteArray built = QFile::encodeName(QStringLiteral(BREVANTIX_BINARY_DIR) + "/brevantix");
    ASSERT_TRUE(::link(built.constData(), QFile::encodeName(program).constData()) == 0 ||
                QFile::copy(QString::fromLocal8Bit(built), program));
    QProcess uninstall;
    uninstall.setProcessEnvironment(desk.environment("127.0.0.1"));
    uninstall.start(program, {"-Uninstall"});
    ASSERT_TRUE(uninstall.waitForFinished(20000)) << uninstall.readAllStandardError().toStdString();
    EXPECT_EQ(uninstall.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(desk.path("data") + "/Varnel/Brevantix/accepted-notifications.dat"));
    EXPECT_FALSE(QFileInfo::exists(desk.path("data") + "/Varnel/Brevantix"));
}
