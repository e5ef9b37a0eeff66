/*
 * Tests the ini layer. getIniPath chooses the profile path, using a redir.dat file when there is
 * one. readIniString caps the length of the values it reads. readProfileKey and writeProfileKey
 * read and write one descriptor's key under the Main section. The fixture points the program
 * folder at a temporary directory and strIniPath at a file inside it. Each test then writes raw
 * ini text and checks the values parsed or the bytes written.
 */
#include "dictionary/fields.h"
#include "platform/environment.h"
#include "session/classMyPreferences.h"
#include "session/runstate.h"
#include "startup/profilefile.h"
#include "support/dictionaryfixture.h"
#include "support/sessionfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ProfileFile : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The program folder is set before strIniPath so both point into the same temporary
        // directory.
        setProgramFolder(dir.path());
        gobjMyPreferences.strIniPath = path("Brevantix.ini");
    }
    // Clearing the folder stops later tests from using a directory that is deleted along with this
    // fixture.
    void TearDown() override { setProgramFolder(QString()); }

    QString path(const QString& name) const { return dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString& name) const {
        QFile f(path(name));
        // A missing or unreadable file reads as an empty array rather than failing the test.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    SessionGuard session;
    DictionaryDefaultsGuard guard;
    QTemporaryDir dir;
};

TEST_F(ProfileFile, IniPathFollowsTheRedirectionFile) {
    struct Case {
        const char* name;
        QByteArray redir; // empty: no redir.dat
        QString expected; // "" for the default path
    };
    // Cases. Section and key names match in any case and with surrounding blanks. A path with no
    // extension, or with an upper-case .INI, gets .ini appended. A stored byte sequence reads back
    // as an apostrophe. A missing key, an empty value or binary content falls back to the default
    // path.
    const Case cases[] = {
        {"no redirection", "", ""},
        {"no extension", "[iniPath]\nIniFilePath=/p/profile\n", "/p/profile.ini"},
        {"capital extension", "[iniPath]\nINIFILEPATH=/p/Profile.INI\n", "/p/Profile.INI.ini"},
        {"blanks and other case", "[ INIPATH ]\r\n  inifilepath =   /p/a b.ini   \r\n", "/p/a b.ini"},
        {"stored apostrophe",
         "[iniPath]\nIniFilePath=/p/o\xC3\xBE"
         "brien.ini\n",
         "/p/o'brien.ini"},
        {"key missing", "[iniPath]\nOther=/p/x.ini\n", ""},
        {"empty key", "[iniPath]\nIniFilePath=\n", ""},
        {"binary garbage", QByteArray("\x00\xff\xfe[iniPath\n=\x01\x02", 13), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's redirection so a case with no redir text really has none.
        QFile::remove(path("redir.dat"));
        if (!c.redir.isEmpty())
            write("redir.dat", c.redir);
        EXPECT_EQ(getIniPath(), c.expected.isEmpty() ? path("Brevantix.ini") : c.expected);
    }
}

TEST_F(ProfileFile, ProfileSwitchKeepsItsPathUnchanged) {
    write("redir.dat", "[iniPath]\nIniFilePath=/p/other.ini\n");
    gobjMyPreferences.strIniPath = "/given/profile.cfg";
    // With the lock set, getIniPath returns strIniPath exactly as given: redir.dat is ignored and
    // no .ini is added to the .cfg name.
    gbolIniPathLocked = true;
    EXPECT_EQ(getIniPath(), "/given/profile.cfg");
}

TEST_F(ProfileFile, LongValuesComeBackCutAndMissingOnesEmpty) {
    write("Brevantix.ini", "[Main]\nDBLOCATION=" + QByteArray(3000, 'x') + "\n");
    // A 3000-character value read with a limit of 2045 comes back as 2045 + 24 = 2069 characters.
    EXPECT_EQ(readIniString("Main", "DBLocation", path("Brevantix.ini"), 2045).size(), 2045 + 24);
    EXPECT_EQ(readIniString("Main", "DBLocation", path("missing.ini"), 2045), "");
    EXPECT_EQ(readIniString("Other", "DBLocation", path("Brevantix.ini"), 2045), "");
}

TEST_F(ProfileFile, KeysTakeTheirFallbackOrKeepTheirValue) {
    // This text has lines before any section, a lower-case section name, a repeated key, decimals,
    // a non-number and a quoted value with blanks.
    write("Brevantix.ini", "garbage without an equals sign\n"
                           "\x01\x02\x80 binary bytes\n"
                           "[main]\n"
                           "genlog=yes\n"
                           "AutoLog=0\n"
                           "SysTray= true \n"
                           "HelpBoxes=1\n"
                           "HelpBoxes=0\n"
                           "MaxMessagesPerScreen=2.5\n"
                           "MaxNamesVCPerScreen=3.5\n"
                           "IconBlinkRate=abc\n"
                           "StartupMode=\n"
                           "defaultUser=\"  Smith \"\n");
    auto& p = gobjMyPreferences;
    p.mbGenLog = true;
    p.mbAutoLog = true;
    p.lngIconBlinkRate = 3;
    p.intStartupMode = 2;
    p.intMaxNamesPerScreen = 25;

    // "yes" is not accepted as a boolean, so the read fails and the true value set above remains.
    EXPECT_FALSE(readProfileKey(fieldGenLog, p.mbGenLog));
    EXPECT_TRUE(p.mbGenLog);
    EXPECT_TRUE(readProfileKey(fieldAutoLog, p.mbAutoLog));
    EXPECT_FALSE(p.mbAutoLog);
    // " true " with blanks around it is accepted.
    EXPECT_TRUE(readProfileKey(fieldSysTray, p.mbSystemTray));
    EXPECT_TRUE(p.mbSystemTray);
    EXPECT_TRUE(readProfileKey(fieldHelpBoxes, p.mbHelpBoxes));
    EXPECT_TRUE(p.mbHelpBoxes); // the first of two lines wins
    EXPECT_TRUE(readProfileKey(fieldMaxMessagesPerScreen, p.intMaxMessagesPerScreen));
    // 2.5 becomes 2 and 3.5 becomes 4: both halves go to the even neighbour.
    EXPECT_EQ(p.intMaxMessagesPerScreen, 2);
    EXPECT_TRUE(readProfileKey(fieldMaxNamesVCPerScreen, p.intMaxNamesPerScreenVC));
    EXPECT_EQ(p.intMaxNamesPerScreenVC, 4);
    EXPECT_FALSE(readProfileKey(fieldIconBlinkRate, p.lngIconBlinkRate));
    EXPECT_EQ(p.lngIconBlinkRate, 3);
    EXPECT_TRUE(readProfileKey(fieldStartupMode, p.intStartupMode));
    EXPECT_EQ(p.intStartupMode, 1); // empty: the fallback
    EXPECT_TRUE(readProfileKey(fieldMaxNamesPerScreen, p.intMaxNamesPerScreen));
    EXPECT_EQ(p.intMaxNamesPerScreen, 15); // missing: the fallback, not the default 25
    // A missing key takes the descriptor's varErrorValue.
    EXPECT_TRUE(readProfileKey(fieldLogFilePath, p.strLogFilePath));
    EXPECT_EQ(p.strLogFilePath, fieldLogFilePath.varErrorValue.toString());
    EXPECT_TRUE(readProfileKey(fieldDefaultUser, p.strDefaultUser));
    // The quotes are stripped, and so are the blanks inside them.
    EXPECT_EQ(p.strDefaultUser, "Smith");
}

TEST_F(ProfileFile, WrittenKeysReadBackAndOtherLinesStay) {
    // The file holds a comment line, a lower-case key, a blank line and a second section, all of
    // which must stay.
    write("Brevantix.ini", "; kept comment\n[Main]\ndblocation=old\n\n[Other]\nX=1\n");
    auto& p = gobjMyPreferences;
    // The written value loses its outer blanks. Its apostrophe and double quotes are stored as
    // substitute characters that reading maps back. The key replaces the existing line in place,
    // written in upper case.
    ASSERT_TRUE(writeProfileKey(fieldDBLocation, QString("  /data/Bob's \"db\".dat ")));
    ASSERT_TRUE(writeProfileKey(fieldGenLog, false));
    ASSERT_TRUE(writeProfileKey(fieldMaxNamesPerScreen, qint32(30)));

    // New keys go after the last key of Main, ahead of the blank line that comes before the next
    // section; booleans are written as False.
    EXPECT_EQ(QString::fromUtf8(read("Brevantix.ini")), QString("; kept comment\n[Main]\n"
                                                                "DBLOCATION=/data/Bob\u00FEs \u00FF"
                                                                "db\u00FF.dat\n"
                                                                "GENLOG=False\nMAXNAMESPERSCREEN=30\n\n"
                                                                "[Other]\nX=1\n"));
    p.mbGenLog = true;
    ASSERT_TRUE(readProfileKey(fieldDBLocation, p.strDbLocation));
    ASSERT_TRUE(readProfileKey(fieldGenLog, p.mbGenLog));
    ASSERT_TRUE(readProfileKey(fieldMaxNamesPerScreen, p.intMaxNamesPerScreen));
    EXPECT_EQ(p.strDbLocation, "/data/Bob's \"db\".dat");
    EXPECT_FALSE(p.mbGenLog);
    EXPECT_EQ(p.intMaxNamesPerScreen, 30);
}

TEST_F(ProfileFile, FailedWritesAreReportedAndChangeNothing) {
    const QByteArray content = "[Main]\nGENLOG=True\n";
    write("Brevantix.ini", content);
    // A value with a line break is refused before anything is written.
    EXPECT_FALSE(writeProfileKey(fieldDBLocation, QString("two\nlines")));
    ASSERT_TRUE(QFile::setPermissions(path("Brevantix.ini"), QFileDevice::ReadOwner));
    EXPECT_FALSE(writeProfileKey(fieldGenLog, false));
    // Checked after both failed writes: the file's bytes are exactly what was first written.
    EXPECT_EQ(read("Brevantix.ini"), content);

    // When the folder does not exist, the write fails and does not create it.
    gobjMyPreferences.strIniPath = path("missing/folder/Brevantix.ini");
    EXPECT_FALSE(writeProfileKey(fieldGenLog, false));
    EXPECT_FALSE(QDir(path("missing")).exists());
}

} // namespace
