/*
 * Runs scripts/run.sh in a temporary tree, with its three scripts copied from the source, PATH
 * leading to a bin folder whose dpkg-query reports every package installed and whose cmake appends
 * its arguments to a log, and a build/brevantix that echoes how it was started. The test expects
 * the script to succeed, to start the program with its argument passed on, and to call cmake
 * exactly twice: configure, then a build of the brevantix target alone.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Returns false if the file cannot be opened; otherwise the result is only whether adding the
// owner's execute bit succeeded, since the write is not checked.
bool writeScript(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text);
    file.close();
    return file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

} // namespace

// A new user who only runs the program waits for the program's build, not for every test program's.
TEST(RunScript, BuildsOnlyTheProgramBeforeStartingIt) {
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    const QDir root(tree.path());
    ASSERT_TRUE(root.mkpath("scripts") && root.mkpath("bin") && root.mkpath("build"));
    for (const char* script : {"run.sh", "setup.sh", "install-packages.sh"})
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(BREVANTIX_SOURCE_DIR "/scripts/") + script, root.filePath("scripts/") + script));
    // Every package is there; cmake records what it is asked to do; the program says how it was started.
    ASSERT_TRUE(writeScript(root.filePath("bin/dpkg-query"), "#!/bin/sh\necho 'install ok installed'\n"));
    // The log's path is written into the script's text, so each cmake call adds one line to the
    // root's cmake.log.
    ASSERT_TRUE(writeScript(root.filePath("bin/cmake"),
                            "#!/bin/sh\necho \"$*\" >>\"" + root.filePath("cmake.log").toUtf8() + "\"\n"));
    ASSERT_TRUE(writeScript(root.filePath("build/brevantix"), "#!/bin/sh\necho started \"$@\"\n"));

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // bin comes first, so its dpkg-query and cmake are found before any installed ones.
    env.insert("PATH", root.filePath("bin") + ":" + env.value("PATH"));
    // Removed so the run does not see a value from the test's own environment.
    env.remove("BREVANTIX_TARGETS");
    run.setProcessEnvironment(env);
    run.start(root.filePath("scripts/run.sh"), {"-quiet"});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    // "started -quiet" shows that build/brevantix ran and got the script's argument unchanged.
    EXPECT_EQ(run.readAllStandardOutput().trimmed(), "started -quiet");

    QFile log(root.filePath("cmake.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> calls = log.readAll().trimmed().split('\n');
    // Two lines: the configure call, then the build call.
    ASSERT_EQ(calls.size(), 2) << log.fileName().toStdString();
    EXPECT_TRUE(calls[0].startsWith("-S . -B build")) << calls[0].toStdString();
    EXPECT_TRUE(calls[1].startsWith("--build build")) << calls[1].toStdString();
    EXPECT_TRUE(calls[1].endsWith(" --target brevantix")) << calls[1].toStdString();
}
