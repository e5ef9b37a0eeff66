/*
 * Tests the profile-file reader and writer in a temporary folder. A read looks up the section and
 * key without regard to case or surrounding blanks. It takes the first match in the first section
 * of that name, strips matching quotes, decodes UTF-8 or Windows-1252, and cuts the value to a
 * limit. A write stores the key in upper case and keeps every other line. It replaces the file as
 * a whole only when something changed, leaves it private to its owner, and refuses text that would
 * break a line.
 */
#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class IniFileTest : public testing::Test {
protected:
    QString path() const { return dir.filePath("profile.ini"); }
    // Writes the bytes as given, with no encoding, replacing any earlier content.
    void put(const QByteArray& bytes) const {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray contents() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The file's inode, which a replace changes.
    ino_t inode() const {
        struct stat st {};
        return ::stat(QFile::encodeName(path()).constData(), &st) == 0 ? st.st_ino : 0;
    }
    QString read(const QString& key, int max = 100, const QString& section = "Main") const {
        return inifile::readString(path(), section, key, max);
    }
    QTemporaryDir dir;
};

// The garbage line, the comment and [Other] are skipped, and the padded [ main ] header matches
// Main. The padded key matches, the second dblocation loses to the first, and a value is split
// only at its first =, so Expr gives a=b.
TEST_F(IniFileTest, ReadsWithTheProfileLookupRules) {
    put("garbage line without equals\n"
        "[Other]\n"
        "dblocation=wrong section\n"
        "  [ main ]  \n"
        "; a comment\n"
        "  DBLocation  =   C:\\data\\office.dat   \r\n"
        "dblocation=second is ignored\n"
        "Quoted=\"  kept blanks  \"\n"
        "Single='x'\n"
        "HalfQuoted=\"abc\n"
        "Expr=a=b\n"
        "Empty=\n"
        "[main]\n"
        "Later=in a repeated section\n");
    const struct {
        const char* key;
        const char* expected;
    } cases[] = {
        {"dblocation", "C:\\data\\office.dat"},
        {" DBLOCATION ", "C:\\data\\office.dat"},
        {"quoted", "  kept blanks  "},
        {"single", "x"},
        {"halfquoted", "\"abc"},
        {"expr", "a=b"},
        {"empty", ""},
        {"missing", ""},
        {"later", ""}, // only the first section of a name is searched
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.key), QString::fromUtf8(c.expected)) << c.key;
    EXPECT_EQ(read("dblocation", 100, "Absent"), "");
}

TEST_F(IniFileTest, MissingFileOrFolderReadsEmpty) {
    EXPECT_EQ(read("anything"), "");
    const QString folder = dir.filePath("folder.ini");
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_EQ(inifile::readString(folder, "Main", "Key", 10), "");
    EXPECT_FALSE(inifile::writeString(folder, "Main", "Key", "x"));
}

TEST_F(IniFileTest, UnreadableFileReadsEmptyAndIsNotReplaced) {
    put("[Main]\nKey=value\n");
    // Write-only for its owner; if an open still succeeds, the process ignores file modes and the
    // test cannot run.
    QFile::setPermissions(path(), QFileDevice::WriteOwner);
    if (QFile(path()).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that ignore file modes";
    EXPECT_EQ(read("key"), "");
    // Refused, so a file whose lines cannot be read is never rewritten from nothing.
    EXPECT_FALSE(inifile::writeString(path(), "Main", "Other", "x"));
}

TEST_F(IniFileTest, ReadIsCutToTheLimit) {
    put("[Main]\nLong=" + QByteArray(5000, 'a') + "\n");
    // 5000 characters are cut to 2069; a limit of 0 gives nothing.
    EXPECT_EQ(read("long", 2069), QString(2069, 'a'));
    EXPECT_EQ(read("long", 0), "");
}

TEST_F(IniFileTest, BinaryBytesAndWindows1252) {
    // The length is passed because the text holds a NUL, and only ab, the part before it, is read.
    // é and € each come from a single Windows-1252 byte, and a line of non-text bytes does not
    // stop the lines after it.
    put(QByteArray("[Main]\nName=Caf\xe9 \x80\nBin=ab\0cd\n\xff\xfe\x01=junk\nAfter=ok\n", 47));
    EXPECT_EQ(read("name"), QString::fromUtf8("Café €"));
    EXPECT_EQ(read("bin"), "ab");
    EXPECT_EQ(read("after"), "ok");
}

TEST_F(IniFileTest, Utf8WithByteOrderMark) {
    put("\xef\xbb\xbf[Main]\nName=Caf\xc3\xa9\n");
    EXPECT_EQ(read("name"), QString::fromUtf8("Café"));
}

TEST_F(IniFileTest, WriteCreatesFileAndSectionInUpperCase) {
    ASSERT_TRUE(inifile::writeString(path(), "Main", "DBLocation", "/data/office.dat"));
    // A new file gets the section as given, the key in upper case and LF line ends.
    EXPECT_EQ(contents(), "[Main]\nDBLOCATION=/data/office.dat\n");
    EXPECT_EQ(read("dblocation"), "/data/office.dat");
}

TEST_F(IniFileTest, AWrittenFileIsPrivateToItsOwner) {
    // permissions() also reports the user bits; this mask keeps only the nine owner, group and
    // other ones.
    constexpr QFileDevice::Permissions modeBits =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
        QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
        QFileDevice::ExeOther;
    const auto mode = [this] { return QFileInfo(path()).permissions() & modeBits; };
    ASSERT_TRUE(inifile::writeString(path(), "Main", "DBLocation", "/data/office.dat"));
    EXPECT_EQ(mode(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // An older file readable by all is made private by its next write.
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(inifile::writeString(path(), "Main", "GenLog", "True"));
    EXPECT_EQ(mode(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(read("dblocation"), "/data/office.dat");
}

TEST_F(IniFileTest, WriteReplacesFirstMatchAndKeepsEveryOtherLine) {
    // The section is matched as main, and the first genlog is replaced while keeping its CRLF. The
    // duplicate, the junk line and [Other]'s genlog stay byte for byte.
    put("; header\r\n[Main]\r\n junk \x01\r\ngenlog = False\r\nGENLOG=dup\r\n\r\n[Other]\r\ngenlog=x\r\n");
    ASSERT_TRUE(inifile::writeString(path(), "main", "GenLog", "True"));
    EXPECT_EQ(contents(),
              "; header\r\n[Main]\r\n junk \x01\r\nGENLOG=True\r\nGENLOG=dup\r\n\r\n[Other]\r\ngenlog=x\r\n");
}

TEST_F(IniFileTest, AKeyWrittenAgainAsItIsLeavesTheFileAlone) {
    put("[Main]\r\nGENLOG=True\r\n");
    const ino_t before = inode();
    ASSERT_TRUE(inifile::writeString(path(), "Main", "GenLog", "True"));
    // Same value: the inode is unchanged, so nothing was written.
    EXPECT_EQ(inode(), before);
    ASSERT_TRUE(inifile::writeString(path(), "Main", "GenLog", "False"));
    EXPECT_NE(inode(), before); // replaced as a whole
    EXPECT_EQ(contents(), "[Main]\r\nGENLOG=False\r\n");
}

TEST_F(IniFileTest, SeveralKeysGoInOneReplaceOnlyWhenOneChangedAndStopAtOneThatCannot) {
    put("[Main]\nA=1\nB=2\n");
    const ino_t before = inode();
    ASSERT_TRUE(inifile::writeStrings(path(), "Main", {{"a", "1"}, {"B", "2"}}));
    EXPECT_EQ(inode(), before);
    ASSERT_TRUE(inifile::writeStrings(path(), "Main", {{"A", "1"}, {"b", "3"}, {"C", "4"}}));
    EXPECT_EQ(contents(), "[Main]\nA=1\nB=3\nC=4\n");
    // Stops at the value with a line break: A=5 before it is written, while B and C keep 3 and 4.
    EXPECT_FALSE(inifile::writeStrings(path(), "Main", {{"A", "5"}, {"B", "6\n[Evil]"}, {"C", "7"}}));
    EXPECT_EQ(contents(), "[Main]\nA=5\nB=3\nC=4\n");
}

TEST_F(IniFileTest, WriteAppendsToSectionOrFile) {
    put("[Main]\nA=1\n\n[Other]\nB=2");
    // New goes after the last key of Main, before its blank line; the unknown section is added at
    // the end, after a line end is supplied for B=2.
    ASSERT_TRUE(inifile::writeString(path(), "Main", "New", "v"));
    ASSERT_TRUE(inifile::writeString(path(), "iniPath", "IniFilePath", "/x/y.ini"));
    EXPECT_EQ(contents(), "[Main]\nA=1\nNEW=v\n\n[Other]\nB=2\n[iniPath]\nINIFILEPATH=/x/y.ini\n");
}

TEST_F(IniFileTest, Windows1252FileIsRewrittenAsUtf8WithoutLoss) {
    put("[Main]\nName=Caf\xe9\n");
    ASSERT_TRUE(inifile::writeString(path(), "Main", "Other", "1"));
    // The whole file is rewritten as UTF-8, so the single byte for é becomes two.
    EXPECT_EQ(contents(), "[Main]\nName=Caf\xc3\xa9\nOTHER=1\n");
}

// A line break in a value, = in a key, an empty key and ] in a section name are each refused, and
// the file is left unchanged.
TEST_F(IniFileTest, RefusesWritesThatWouldBreakLines) {
    put("[Main]\nA=1\n");
    EXPECT_FALSE(inifile::writeString(path(), "Main", "A", "1\n[Evil]"));
    EXPECT_FALSE(inifile::writeString(path(), "Main", "A=B", "x"));
    EXPECT_FALSE(inifile::writeString(path(), "Main", "", "x"));
    EXPECT_FALSE(inifile::writeString(path(), "Ma]in", "A", "x"));
    EXPECT_EQ(contents(), "[Main]\nA=1\n");
}

TEST_F(IniFileTest, FailedWritesLeaveTheFile) {
    put("[Main]\nA=1\n");
    QFile::setPermissions(path(), QFileDevice::ReadOwner);
    EXPECT_FALSE(inifile::writeString(path(), "Main", "A", "2"));
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(contents(), "[Main]\nA=1\n");
    // A file in a folder that does not exist cannot be written.
    EXPECT_FALSE(inifile::writeString(dir.filePath("no/such/folder/x.ini"), "Main", "A", "1"));
}

TEST_F(IniFileTest, LongValuesRoundTrip) {
    const QString value(100000, u'z');
    ASSERT_TRUE(inifile::writeString(path(), "Main", "Big", value));
    EXPECT_EQ(read("big", 200000), value);
}

} // namespace
