#include "shell/widgets/frmMain.h"
#include "support/textfit.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QProcess>
#include <QSignalSpy>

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
