/*
 * Tests the file helpers, each test in a fresh temporary folder that the fixture's helpers write,
 * read and list. The tests fix which paths count as readable files and writable folders, that
 * copying and renaming never land on an existing name or link while replacing does take the
 * target's place, and that neither success nor failure leaves stray files. read gives a marker for
 * a missing file so that a missing file differs from an empty one.
 */
#include "platform/random.h"
#include "support/unprivileged.h"
#include "util/fileutil.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileUtilTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString& name) const { return dir.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    static QByteArray read(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList entries() const {
        // System lets special entries such as pipes show, so nothing a helper leaves behind is
        // missed.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    }

    QTemporaryDir dir;
};

TEST_F(FileUtilTest, FileExistsOnlyForReadableRegularFiles) {
    const QString file = write("a.txt", "x");
    EXPECT_TRUE(fileExists(file));
    EXPECT_TRUE(fileExists(write("empty.txt", "")));
    EXPECT_FALSE(fileExists(QString()));
    EXPECT_FALSE(fileExists(path("missing.txt")));
    EXPECT_FALSE(fileExists(dir.path()));
    // Opening a named pipe for reading waits for a writer, so the check must tell that it is no
    // regular file without blocking.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    EXPECT_FALSE(fileExists(path("pipe"))); // and does not block
    ASSERT_TRUE(QFile::link(file, path("link.txt")));
    EXPECT_TRUE(fileExists(path("link.txt")));
}

TEST_F(FileUtilTest, CanWriteToDirectoryLeavesNothingBehind) {
    EXPECT_TRUE(canWriteToDirectory(dir.path()));
    EXPECT_TRUE(canWriteToDirectory(dir.path() + "/"));
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_FALSE(canWriteToDirectory(QString()));
    EXPECT_FALSE(canWriteToDirectory(path("missing")));
    EXPECT_FALSE(canWriteToDirectory(write("plain", "x") + "/")); // a file, not a folder
}

TEST_F(FileUtilTest, CanWriteToDirectoryIgnoresALeftoverOrPlantedTestFile) {
    const QString target = path("target");
    // The link bears the name of the probe file that canWriteToDirectory makes and points at a
    // missing target; the check neither creates the target nor removes the link.
    ASSERT_TRUE(QFile::link(target, path("_tstbrvx.tmp")));
    EXPECT_TRUE(canWriteToDirectory(dir.path()));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(entries(), QStringList{"_tstbrvx.tmp"});
}

TEST_F(FileUtilTest, CanWriteToDirectoryFalseInAReadOnlyFolder) {
    // In a folder the ordinary user may enter, so that only the folder's own permissions stop it.
    QString why;
    // folderForNobody gives a folder that an ordinary user can enter, or null with the reason in
    // why, in which case the test is skipped.
    const std::unique_ptr<QTemporaryDir> reachable = folderForNobody(&why);
    if (!reachable)
        GTEST_SKIP() << why.toStdString();
    const QString ro = reachable->filePath("ro");
    ASSERT_TRUE(QDir().mkdir(ro));
    // The owner may read and enter but not write, and the folder must still be empty after the
    // check.
    ASSERT_TRUE(QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    EXPECT_UNPRIVILEGED(ro, [&] { return !canWriteToDirectory(ro) && QDir(ro).isEmpty(); });
    EXPECT_UNPRIVILEGED(ro, [&] { return !canWriteToDirectory(ro + "/missing"); });
}

TEST_F(FileUtilTest, CanWriteToDirectoryOfNoKnownFormTestsTheCurrentFolder) {
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // A relative name counts as the current folder, here the temporary one, and the probe leaves
    // nothing there.
    EXPECT_TRUE(canWriteToDirectory(QStringLiteral("relative")));
    EXPECT_TRUE(entries().isEmpty());
    QDir::setCurrent(previous);
}

TEST_F(FileUtilTest, CopyFileRangeLeavesOutHeadAndTail) {
    const QString source = write("src.bin", "0123456789");
    struct Case {
        qint64 head, tail;
        QByteArray expected;
    } cases[] = {{0, 0, "0123456789"}, {3, 0, "3456789"}, {0, 4, "012345"},      {2, 2, "234567"},
                 {10, 0, ""},          {6, 6, ""},        {-5, -5, "0123456789"}};
    int i = 0;
    for (const Case& c : cases) {
        const QString target = path(QStringLiteral("t%1").arg(i++));
        EXPECT_TRUE(copyFileRange(source, target, c.head, c.tail)) << c.head << "," << c.tail;
        EXPECT_EQ(read(target), c.expected) << c.head << "," << c.tail;
    }
}

TEST_F(FileUtilTest, CopyFileRangeKeepsPermissionsAndCopiesLargeFiles) {
    // A size of 300 007 bytes and letters that repeat every 26 bytes make a lost or shifted block
    // show up in the comparison.
    QByteArray big(300 * 1000 + 7, 'x');
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char('a' + i % 26);
    const QString source = write("big.log", big);
    ASSERT_EQ(::chmod(QFile::encodeName(source).constData(), 0640), 0);
    ASSERT_TRUE(copyFileRange(source, path("copy"), 1000, 7));
    // Dropping 1000 bytes at the front and 7 at the end keeps 299 000 bytes, starting at offset
    // 1000.
    EXPECT_EQ(read(path("copy")), big.mid(1000, big.size() - 1007));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path("copy")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(FileUtilTest, CopyFileRangeNeverWritesIntoAnExistingTargetOrLink) {
    const QString source = write("src", "new");
    const QString existing = write("existing", "old");
    EXPECT_FALSE(copyFileRange(source, existing, 0, 0));
    EXPECT_EQ(read(existing), "old");
    const QString victim = write("victim", "keep");
    ASSERT_TRUE(QFile::link(victim, path("planted")));
    EXPECT_FALSE(copyFileRange(source, path("planted"), 0, 0));
    EXPECT_EQ(read(victim), "keep");
    ASSERT_TRUE(QFile::link(path("nowhere"), path("dangling")));
    EXPECT_FALSE(copyFileRange(source, path("dangling"), 0, 0));
    EXPECT_FALSE(QFile::exists(path("nowhere")));
}

TEST_F(FileUtilTest, CopyFileRangeFailureLeavesNoTarget) {
    EXPECT_FALSE(copyFileRange(path("missing"), path("t"), 0, 0));
    // A folder as the source and a target in a missing folder fail as well, and none of the three
    // failures leaves a file t behind.
    EXPECT_FALSE(copyFileRange(dir.path(), path("t"), 0, 0));
    EXPECT_FALSE(copyFileRange(write("s", "x"), path("no/such/folder/t"), 0, 0));
    EXPECT_FALSE(QFile::exists(path("t")));
}

TEST_F(FileUtilTest, RenameFileMovesButNeverReplaces) {
    const QString a = write("a", "A");
    EXPECT_TRUE(renameFile(a, path("b")));
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_EQ(read(path("b")), "A");
    const QString c = write("c", "C");
    EXPECT_FALSE(renameFile(path("b"), c));
    EXPECT_EQ(read(c), "C");
    EXPECT_FALSE(renameFile(path("missing"), path("d")));
    EXPECT_FALSE(renameFile(QString(), path("d")));
}

TEST_F(FileUtilTest, ReplaceFileTakesThePlaceOfTheTarget) {
    const QString target = write("log", "old");
    // The source is used up: only log remains, and it holds the new bytes.
    EXPECT_TRUE(replaceFile(write("new", "new"), target));
    EXPECT_EQ(read(target), "new");
    EXPECT_EQ(entries(), QStringList{"log"});
    EXPECT_FALSE(replaceFile(path("missing"), target));
    EXPECT_EQ(read(target), "new");
}

TEST_F(FileUtilTest, UniqueFileNameGivesAFreshNameOfTheAskedForm) {
    random_source::seed(7);
    // The name is the folder, the prefix ~, seven characters from 0-9 and A-Z, the suffix -s and
    // .tmp, whether the extension is given with its dot or without.
    const QRegularExpression form(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(dir.path() + "/~") + "[0-9A-Z]{7}" + QRegularExpression::escape("-s.tmp")));
    for (const char* ext : {"tmp", ".tmp"}) {
        const QString name = uniqueFileName(dir.path(), "~", "-s", QString::fromLatin1(ext), 7);
        EXPECT_TRUE(form.match(name).hasMatch()) << name.toStdString();
        EXPECT_FALSE(QFile::exists(name));
    }
}

TEST_F(FileUtilTest, UniqueFileNameGivesUpWhenNoNameIsFree) {
    write("fixed.tmp", "");
    // With no random characters the only candidate is fixed.tmp, which is taken, so an empty
    // string comes back.
    EXPECT_EQ(uniqueFileName(dir.path(), "fixed", "", "tmp", 0), QString());
    // a dangling link holds its name too
    ASSERT_TRUE(QFile::link(path("nowhere"), path("link.tmp")));
    EXPECT_EQ(uniqueFileName(dir.path(), "link", "", "tmp", 0), QString());
    EXPECT_EQ(uniqueFileName(dir.path(), "free", "", "tmp", 0), path("free.tmp"));
}

} // namespace
