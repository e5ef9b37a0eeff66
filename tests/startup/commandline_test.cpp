/*
 * Tests command-line handling at startup. commandLineText joins the arguments after the program
 * name. processCommandLine sets the profile, no-user and quiet flags, or runs an uninstall that
 * asks before deleting each file. Each test points the program folder at a temporary directory and
 * installs an in-memory user value store and a box recorder, so profile files and questions stay
 * inside the test. processCommandLine returns whether it handled the line and reports through its
 * out parameter whether the program should end; only uninstall sets that in these tests.
 */
#include "dictionary/profilefields.h"
#include "platform/boxes.h"
#include "platform/environment.h"
#include "platform/userstore.h"
#include "session/classMyPreferences.h"
#include "session/runstate.h"
#include "startup/commandline.h"
#include "startup/registry.h"
#include "support/dictionaryfixture.h"
#include "support/sessionfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CommandLine : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Default paths such as the log file follow this folder, as the first uninstall test
        // checks.
        moveProgramFolder(dir.path());
    }
    void TearDown() override {
        setProgramFolder(QString());
        // Removes any start-at-login entry a test added, so it does not carry over into later
        // tests.
        removeStartWithWindows();
    }
    static void resetFlags() { gbolIniPathLocked = gbolNoUser = gbolQuiet = false; }

    QString path(const QString& name) const { return dir.filePath(name); }
    // Writes a profile containing only a [Main] section unless bytes are given; the QFile closes
    // when the function returns.
    void touch(const QString& name, const QByteArray& bytes = "[Main]\n") {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Wraps processCommandLine, whose end flag is an out parameter. It starts false here, so a
    // call that leaves it alone reports no end.
    bool run(const QString& line, bool* endProgram = nullptr) {
        bool end = false;
        const bool handled = processCommandLine(line, end);
        if (endProgram)
            *endProgram = end;
        return handled;
    }

    SessionGuard session;
    DictionaryDefaultsGuard guard;
    QTemporaryDir dir;
    MemoryUserValueStore store;
    BoxRecorder boxes;
    // These are declared after the objects they point at, so they are installed after them and
    // removed before them.
    ScopedOverride<UserValueStore> storeInstalled{setUserValueStore, &store};
    ScopedOverride<BoxService> boxesInstalled{setBoxService, &boxes};
};

TEST_F(CommandLine, JoinsTheWordsAfterTheProgramName) {
    EXPECT_EQ(commandLineText({"/bin/brevantix"}), "");
    // An argument that contains a blank is joined as it is, unquoted, which is why a blank later
    // splits a profile path.
    EXPECT_EQ(commandLineText({"/bin/brevantix", "-quiet", "/p/a b.ini"}), "-quiet /p/a b.ini");
}

TEST_F(CommandLine, SwitchesSetTheirFlags) {
    touch("work.cfg");
    touch("a b.ini");
    struct Case {
        QString line;
        bool locked, noUser, quiet;
        QString iniPath;
    };
    // Switch names ignore letter case. -Profile takes the next word, and only an existing file
    // locks the path. A missing file, a path split by a blank, or -Profile alone leaves the path
    // empty. Unknown words are ignored, and the line still counts as handled.
    const Case cases[] = {
        {"", false, false, false, ""},
        {"    ", false, false, false, ""},
        {"-profile " + path("work.cfg") + " -quiet", true, false, true, path("work.cfg")},
        {"-PROFILE " + path("work.cfg"), true, false, false, path("work.cfg")}, // used unchanged, no ".ini"
        {"-Profile", false, false, false, ""},
        {"-Profile " + path("missing.ini") + " -NoUser", false, true, false, ""},
        {"-Profile " + path("a b.ini"), false, false, false, ""}, // the blank splits the path
        {"-nOuSeR  -NOUSER x -qUiEt", false, true, true, ""},
        {"/some/file -other", false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // Each line starts from cleared flags and an empty profile path.
        resetRunState();
        // Starting at true checks that a line of switches sets the end flag back to false.
        bool end = true;
        EXPECT_TRUE(run(c.line, &end));
        EXPECT_FALSE(end);
        EXPECT_EQ(gbolIniPathLocked, c.locked);
        EXPECT_EQ(gbolNoUser, c.noUser);
        EXPECT_EQ(gbolQuiet, c.quiet);
        EXPECT_EQ(gobjMyPreferences.strIniPath, c.iniPath);
    }
    EXPECT_TRUE(boxes.messages.isEmpty());
}

TEST_F(CommandLine, UninstallWithoutFilesAsksNothingAndRemovesTheValues) {
    // Another test's log in the folder the test programs share is no file of this workstation.
    ASSERT_EQ(fieldLogFilePath.varDefaultValue, Variant(path("LogFile.txt")));
    // A stored value under the program key and a start-at-login entry, both of which uninstall
    // must remove.
    ASSERT_TRUE(setRegistryString(RegistryHive::CurrentUser, kProgramRegistryKey, "I8", "4"));
    ASSERT_TRUE(addStartWithWindows());
    bool end = false;
    // Uninstall ends the program. No box appears because neither the profile nor the log file
    // exists.
    EXPECT_TRUE(run("-uninstall -Quiet", &end));
    EXPECT_TRUE(end);
    EXPECT_FALSE(gbolQuiet); // the words after it are not handled
    EXPECT_TRUE(boxes.messages.isEmpty());
    EXPECT_FALSE(hasRegistryValue(RegistryHive::CurrentUser, kProgramRegistryKey, "I8"));
    EXPECT_FALSE(isStartWithWindows());
    EXPECT_FALSE(QFile::exists(path("Brevantix.ini")));
}

TEST_F(CommandLine, UninstallAsksForEachFile) {
    struct Case {
        BoxResult iniAnswer, logAnswer;
    };
    // All four combinations of answers: the first answer decides the profile and the second
    // decides the log file.
    for (const Case& c : {Case{BoxResult::No, BoxResult::No}, Case{BoxResult::Yes, BoxResult::No},
                          Case{BoxResult::No, BoxResult::Yes}, Case{BoxResult::Yes, BoxResult::Yes}}) {
        // The log lies where the profile says; the profile is the one "-Profile" named before the switch.
        touch("work.cfg", "[Main]\nLOGFILEPATH=" + path("my log.txt").toUtf8() + "\n");
        touch("my log.txt", "entries");
        // A file at the default log path that must survive, because the profile names a different
        // log.
        touch("LogFile.txt", "the default log stays");
        boxes.clear();
        boxes.messageAnswers = {c.iniAnswer, c.logAnswer};
        bool end = false;
        EXPECT_TRUE(run("-Profile " + path("work.cfg") + " -Uninstall", &end));
        EXPECT_TRUE(end);
        ASSERT_EQ(boxes.messages.size(), 2);
        EXPECT_EQ(boxes.messages[0].text,
                  "Would you like to delete the initialization file which stores the current user settings?");
        EXPECT_EQ(boxes.messages[1].text, "Would you like to delete the current log file?");
        for (const BoxRequest& r : boxes.messages) {
            EXPECT_EQ(r.buttons, BoxButtons::YesNo);
            EXPECT_EQ(r.icon, BoxIcon::Question);
        }
        EXPECT_EQ(QFile::exists(path("work.cfg")), c.iniAnswer == BoxResult::No);
        EXPECT_EQ(QFile::exists(path("my log.txt")), c.logAnswer == BoxResult::No);
        EXPECT_TRUE(QFile::exists(path("LogFile.txt")));
    }
}

TEST_F(CommandLine, UninstallLeavesWhatIsNotARegularFile) {
    // A profile whose log path names a folder and a link: neither is offered for deletion.
    ASSERT_TRUE(QDir(dir.path()).mkdir("logs"));
    touch("Brevantix.ini", "[Main]\nLOGFILEPATH=" + path("logs").toUtf8() + "\n");
    bool end = false;
    boxes.messageAnswers = {BoxResult::No};
    EXPECT_TRUE(run("-Uninstall", &end));
    // A folder given as the log path raises no question, so only the profile is asked about.
    EXPECT_EQ(boxes.messages.size(), 1); // the profile only
    EXPECT_TRUE(QDir(path("logs")).exists());

    touch("target.txt", "not the program's");
    // A symbolic link given as the log path is skipped as well, and its target stays.
    ASSERT_TRUE(QFile::link(path("target.txt"), path("link.txt")));
    touch("Brevantix.ini", "[Main]\nLOGFILEPATH=" + path("link.txt").toUtf8() + "\n");
    boxes.clear();
    boxes.messageAnswers = {BoxResult::No};
    EXPECT_TRUE(run("-Uninstall", &end));
    EXPECT_EQ(boxes.messages.size(), 1);
    EXPECT_TRUE(QFile::exists(path("target.txt")));
}

} // namespace
