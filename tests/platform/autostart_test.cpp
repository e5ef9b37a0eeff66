/*
 * Exercises the autostart entry for a program path. add writes brevantix.desktop into the
 * autostart folder under the XDG config folder, with an Exec line naming the path. isEnabled
 * reports true only for an entry that matches what add writes, and remove deletes it, reporting
 * false when there is none. Paths are quoted for the Exec value, and a failed write is reported.
 */
#include "platform/autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral("/opt/brevantix/brevantix");

// An entry that cannot be opened reads as empty.
QByteArray entryText(const QString& program) {
    QFile f(autostart::entryPath(program));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QByteArray::replace changes every occurrence, and the file is truncated before the edited text
// is written back.
void rewriteEntry(const QString& program, const QByteArray& from, const QByteArray& to) {
    QByteArray text = entryText(program);
    text.replace(from, to);
    QFile f(autostart::entryPath(program));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

class AutostartTest : public testing::Test {
protected:
    void TearDown() override { QFile::remove(autostart::entryPath(kProgram)); }
};

TEST_F(AutostartTest, AddCheckRemove) {
    EXPECT_FALSE(autostart::isEnabled(kProgram));
    EXPECT_FALSE(autostart::remove(kProgram));
    ASSERT_TRUE(autostart::add(kProgram));
    EXPECT_EQ(autostart::entryPath(kProgram), qEnvironmentVariable("XDG_CONFIG_HOME") + "/autostart/brevantix.desktop");
    EXPECT_TRUE(entryText(kProgram).contains("\nExec=/opt/brevantix/brevantix\n"));
    EXPECT_TRUE(autostart::isEnabled(kProgram));
    EXPECT_FALSE(autostart::isEnabled("/opt/brevantix/other/brevantix"));
    EXPECT_TRUE(autostart::remove(kProgram));
    EXPECT_FALSE(autostart::isEnabled(kProgram));
    EXPECT_FALSE(autostart::remove(kProgram));
}

// Each edit is made to a freshly added entry: a changed letter case, a suffix, an extra argument,
// a lowercase key, a lost Type line or a renamed group each makes it no longer recognised.
TEST_F(AutostartTest, EntryThatDiffersIsNotOurs) {
    const struct {
        const char* from;
        const char* to;
    } edits[] = {
        {"Exec=/opt/brevantix/brevantix", "Exec=/opt/Brevantix/brevantix"},
        {"Exec=/opt/brevantix/brevantix", "Exec=/opt/brevantix/brevantix.exe"},
        {"Exec=/opt/brevantix/brevantix", "Exec=/opt/brevantix/brevantix --quiet"},
        {"Exec=", "exec="},
        {"Type=Application", "Hidden=true"},
        {"[Desktop Entry]", "[Other Group]"},
    };
    for (const auto& e : edits) {
        ASSERT_TRUE(autostart::add(kProgram));
        rewriteEntry(kProgram, e.from, e.to);
        EXPECT_FALSE(autostart::isEnabled(kProgram)) << e.to;
    }
}

TEST_F(AutostartTest, PathsWithReservedCharactersAreQuoted) {
    const QString program = QStringLiteral("/home/a b/it's \"100%\" $HOME\\x/brevantix");
    // The path is wrapped in double quotes and its reserved characters are escaped. A backslash
    // becomes four, a double quote or a dollar gets two backslashes before it, and a percent is
    // doubled.
    EXPECT_EQ(autostart::execValue(program), "\"/home/a b/it's \\\\\"100%%\\\\\" \\\\$HOME\\\\\\\\x/brevantix\"");
    ASSERT_TRUE(autostart::add(program));
    EXPECT_TRUE(autostart::isEnabled(program));
    EXPECT_TRUE(autostart::remove(program));
}

TEST_F(AutostartTest, UnwritableFolderReportsFailure) {
    // A plain file put where the autostart folder belongs makes the entry impossible to create;
    // the parent folder is made first so that this file can be written.
    const QString folder = QFileInfo(autostart::entryPath(kProgram)).absolutePath();
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).absolutePath()));
    QFile blocker(folder); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(autostart::add(kProgram));
    EXPECT_FALSE(autostart::isEnabled(kProgram));
    QFile::remove(folder);
}

} // namespace
