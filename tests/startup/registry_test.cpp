/*
 * Checks the registry wrappers in startup/registry.h against an in-memory user value store, and
 * the autostart entry against the file system. The fixture swaps in a MemoryUserValueStore for
 * each test and puts the previous store back afterwards, so no test sees another's values. The
 * current-user hive takes writes. The local-machine hive reads empty and refuses writes and
 * deletes. The autostart test runs without the fixture and looks for a real .desktop file under
 * XDG_CONFIG_HOME.
 */
#include "platform/userstore.h"
#include "startup/registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class RegistryTest : public testing::Test {
protected:
    // setUserValueStore returns the store it replaces; keeping it lets TearDown restore it, so the
    // swap does not outlast the test.
    void SetUp() override { previous = setUserValueStore(&store); }
    void TearDown() override { setUserValueStore(previous); }
    MemoryUserValueStore store;
    UserValueStore* previous = nullptr;
};

TEST_F(RegistryTest, CurrentUserValues) {
    constexpr auto hkcu = RegistryHive::CurrentUser;
    EXPECT_EQ(getRegistryValue(hkcu, kProgramRegistryKey, "I7"), "");
    ASSERT_TRUE(setRegistryString(hkcu, kProgramRegistryKey, "I7", ""));
    // An empty string is stored as a single space, so reading it back gives " " rather than the ""
    // a missing value gives.
    EXPECT_EQ(getRegistryValue(hkcu, kProgramRegistryKey, "I7"), " ");
    ASSERT_TRUE(setRegistryString(hkcu, kProgramRegistryKey, "I3", QString(2000, u'x')));
    // A 2000-character value reads back empty, yet hasRegistryValue still finds it, so reading and
    // presence must be checked separately.
    EXPECT_EQ(getRegistryValue(hkcu, kProgramRegistryKey, "I3"), "");
    EXPECT_TRUE(hasRegistryValue(hkcu, kProgramRegistryKey, "I3"));
    EXPECT_TRUE(deleteRegistryValue(hkcu, kProgramRegistryKey, "I3"));
    EXPECT_FALSE(hasRegistryValue(hkcu, kProgramRegistryKey, "I3"));
}

TEST_F(RegistryTest, MachineHiveIsEmptyAndReadOnly) {
    constexpr auto hklm = RegistryHive::LocalMachine;
    ASSERT_TRUE(setRegistryString(RegistryHive::CurrentUser, kProgramRegistryKey, "I7", "1"));
    EXPECT_FALSE(setRegistryString(hklm, kProgramRegistryKey, "I7", "2"));
    // Even with I7 set under the current user, the machine hive reads empty, so the two hives do
    // not share values.
    EXPECT_EQ(getRegistryValue(hklm, kProgramRegistryKey, "I7"), "");
    EXPECT_FALSE(deleteRegistryValue(hklm, kProgramRegistryKey, "I7"));
    EXPECT_FALSE(deleteRegistryKey(hklm, "Software\\Varnel", "Brevantix"));
}

TEST_F(RegistryTest, DeleteProgramKeyKeepsTheParent) {
    // Nothing has been written yet, so the program key does not exist and the delete reports
    // false; the same happens again once the key is gone.
    EXPECT_FALSE(deleteProgramRegistryKey());
    ASSERT_TRUE(setRegistryString(RegistryHive::CurrentUser, kProgramRegistryKey, "I8", "-1"));
    EXPECT_TRUE(deleteProgramRegistryKey());
    EXPECT_EQ(getRegistryValue(RegistryHive::CurrentUser, kProgramRegistryKey, "I8"), "");
    EXPECT_FALSE(deleteProgramRegistryKey());
    EXPECT_TRUE(deleteRegistryKey(RegistryHive::CurrentUser, "Software", "Varnel")); // it was still there
}

TEST(StartWithWindows, EntryNamesTheRunningProgram) {
    EXPECT_FALSE(isStartWithWindows());
    ASSERT_TRUE(addStartWithWindows());
    const QString program = QCoreApplication::applicationFilePath();
    // The entry is a .desktop file in the autostart folder of XDG_CONFIG_HOME, named after the
    // running program's complete base name.
    EXPECT_TRUE(QFileInfo::exists(qEnvironmentVariable("XDG_CONFIG_HOME") + "/autostart/" +
                                  QFileInfo(program).completeBaseName() + ".desktop"));
    EXPECT_TRUE(isStartWithWindows());
    EXPECT_TRUE(removeStartWithWindows());
    EXPECT_FALSE(isStartWithWindows());
    // A second remove finds no entry and returns false.
    EXPECT_FALSE(removeStartWithWindows());
}

} // namespace
