/*
 * Runs one set of behaviour tests over both user value stores, the in-memory one and the JSON-file
 * one, through a parameterised fixture whose factory builds a fresh store for each test. Keys are
 * backslash-separated paths, and key and value names match without regard to case. Further tests
 * cover the memory store's raw JSON values and read-only switch. Others cover the file store's
 * permissions, skipped rewrites, damaged or hand-edited files and unwritable paths, and the
 * default store used when none is installed.
 */
#include "platform/userstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {

// Key path used by every test; deleteKey below takes its parent part and its last name separately.
const QString kKey = QStringLiteral("Software\\Varnel\\Brevantix");

// Gives a store its name for the test suffix and a factory for a new one; the temporary folder
// lets the file store keep its file where the test cleans it up.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<UserValueStore>(const QTemporaryDir&)> make;
};

class UserStoreTest : public testing::TestWithParam<StoreKind> {
protected:
    // dir is declared before store, so the folder exists when the factory runs, and the store is
    // destroyed before the folder is.
    void SetUp() override { store = GetParam().make(dir); }
    QTemporaryDir dir;
    std::unique_ptr<UserValueStore> store;
};

// A missing value reads as empty text and hasText is false. A name written in another case
// replaces the same value rather than adding a second one.
TEST_P(UserStoreTest, TextRoundTripsAndNamesIgnoreCase) {
    EXPECT_EQ(store->getValue(kKey, "I7"), "");
    EXPECT_FALSE(store->hasText(kKey, "I7"));
    ASSERT_TRUE(store->setString(kKey, "I7", "41"));
    ASSERT_TRUE(store->setString(kKey, "I4", QString::fromUtf8("2.0.2 \"é\" \u0100")));
    EXPECT_EQ(store->getValue("software\\VARNEL\\brevantix", "i7"), "41");
    EXPECT_EQ(store->getValue(kKey, "I4"), QString::fromUtf8("2.0.2 \"é\" \u0100"));
    ASSERT_TRUE(store->setString(kKey, "i7", "42"));
    EXPECT_EQ(store->getValue(kKey, "I7"), "42");
}

// Empty text is kept as one blank, so the value reads back as that blank and counts as present.
TEST_P(UserStoreTest, EmptyTextIsStoredAsOneBlank) {
    ASSERT_TRUE(store->setString(kKey, "I3", ""));
    EXPECT_EQ(store->getValue(kKey, "I3"), " ");
    EXPECT_TRUE(store->hasText(kKey, "I3"));
}

// Reads stop at kReadLimit. A text of kReadLimit - 1 characters reads back whole, while one of
// kReadLimit reads as empty though hasText still finds it. A text holding a NUL reads only up to
// it.
TEST_P(UserStoreTest, ReadLimitAndNul) {
    ASSERT_TRUE(store->setString(kKey, "Fits", QString(UserValueStore::kReadLimit - 1, u'x')));
    ASSERT_TRUE(store->setString(kKey, "TooLong", QString(UserValueStore::kReadLimit, u'x')));
    ASSERT_TRUE(store->setString(kKey, "Nul", QString("ab") + QChar(u'\0') + "cd"));
    EXPECT_EQ(store->getValue(kKey, "Fits").size(), UserValueStore::kReadLimit - 1);
    EXPECT_EQ(store->getValue(kKey, "TooLong"), "");
    EXPECT_TRUE(store->hasText(kKey, "TooLong")); // present, though it cannot be read
    EXPECT_EQ(store->getValue(kKey, "Nul"), "ab");
}

// Both deletes return false when nothing was removed. deleteKey refuses a key that still has a key
// below it, and the subkey name matches without regard to case.
TEST_P(UserStoreTest, DeleteValueAndKey) {
    EXPECT_FALSE(store->deleteValue(kKey, "I1"));
    EXPECT_FALSE(store->deleteKey("Software\\Varnel", "Brevantix"));
    ASSERT_TRUE(store->setString(kKey, "I1", "x"));
    EXPECT_TRUE(store->deleteValue(kKey, "i1"));
    EXPECT_FALSE(store->deleteValue(kKey, "I1"));
    ASSERT_TRUE(store->setString(kKey + "\\Sub", "A", "x"));
    EXPECT_FALSE(store->deleteKey("Software\\Varnel", "Brevantix")); // has a key below it
    EXPECT_TRUE(store->deleteKey(kKey, "sub"));
    EXPECT_TRUE(store->deleteKey("Software\\Varnel", "Brevantix"));
    EXPECT_FALSE(store->deleteKey("Software\\Varnel", "Brevantix"));
    // The parent key stays and can take the program key again.
    EXPECT_FALSE(store->deleteKey("Software", "Varnel\\Nothing"));
    EXPECT_TRUE(store->setString(kKey, "I1", "y"));
}

std::unique_ptr<UserValueStore> memoryStore(const QTemporaryDir&) {
    return std::make_unique<MemoryUserValueStore>();
}

// The file goes in a subfolder that does not exist yet, and the first write succeeds regardless.
std::unique_ptr<UserValueStore> fileStore(const QTemporaryDir& dir) {
    return std::make_unique<FileUserValueStore>(dir.filePath("cfg/values.json"));
}

// The name function makes each test name end in Memory or File.
INSTANTIATE_TEST_SUITE_P(Stores, UserStoreTest,
                         testing::Values(StoreKind{"Memory", memoryStore}, StoreKind{"File", fileStore}),
                         [](const auto& info) { return std::string(info.param.name); });

// putRaw stores a JSON value as it stands. An integer reads as its decimal text, while a fraction
// or an array reads as empty.
TEST(MemoryUserStore, RawDataReadsLikeTheRegistryTypes) {
    MemoryUserValueStore store;
    store.putRaw(kKey, "Number", QJsonValue(-7));
    store.putRaw(kKey, "Fraction", QJsonValue(1.5));
    store.putRaw(kKey, "List", QJsonArray{1, 2});
    EXPECT_EQ(store.getValue(kKey, "Number"), "-7");
    EXPECT_EQ(store.getValue(kKey, "Fraction"), "");
    EXPECT_EQ(store.getValue(kKey, "List"), "");
}

// After setReadOnly(true), writes and deletes return false and the stored value stays.
TEST(MemoryUserStore, ReadOnlyStoreReportsFailedWrites) {
    MemoryUserValueStore store;
    ASSERT_TRUE(store.setString(kKey, "I7", "1"));
    store.setReadOnly(true);
    EXPECT_FALSE(store.setString(kKey, "I7", "2"));
    EXPECT_FALSE(store.deleteValue(kKey, "I7"));
    EXPECT_EQ(store.getValue(kKey, "I7"), "1");
}

// Fixture for the file store alone: put() writes raw bytes to the store's path, creating its
// folder first, so a test can start from a chosen file content.
class FileUserStoreTest : public testing::Test {
protected:
    QString path() const { return dir.filePath("cfg/values.json"); }
    void put(const QByteArray& bytes) const {
        QDir().mkpath(dir.filePath("cfg"));
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
};

// After a write, only the owner read and write bits remain among the nine mode bits, and a second
// store on the same path reads the value back.
TEST_F(FileUserStoreTest, FileIsPrivateToTheUser) {
    FileUserValueStore store(path());
    ASSERT_TRUE(store.setString(kKey, "I1", "secret"));
    constexpr QFileDevice::Permissions modeBits =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
        QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
        QFileDevice::ExeOther;
    EXPECT_EQ(QFileInfo(path()).permissions() & modeBits, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(FileUserValueStore(path()).getValue(kKey, "I1"), "secret"); // another instance reads it back
}

// An inode that changes shows the file was replaced by a new one; one that stays the same shows no
// write. Writing I7 again with the same text under another case leaves the file alone, while
// adding I8 replaces it.
TEST_F(FileUserStoreTest, AValueWrittenAgainAsItIsLeavesTheFileAlone) {
    FileUserValueStore store(path());
    ASSERT_TRUE(store.setString(kKey, "I7", "4"));
    // Yields 0 when stat fails.
    const auto inode = [this] {
        struct stat st {};
        return ::stat(QFile::encodeName(path()).constData(), &st) == 0 ? st.st_ino : 0;
    };
    const ino_t before = inode();
    ASSERT_TRUE(store.setString(kKey, "i7", "4"));
    EXPECT_EQ(inode(), before);
    ASSERT_TRUE(store.setString(kKey, "I8", "4"));
    EXPECT_NE(inode(), before);

    // Several values at once: one replace when any of them changed, none otherwise.
    const ino_t both = inode();
    ASSERT_TRUE(store.setStrings(kKey, {{"I7", "4"}, {"i8", "4"}}));
    EXPECT_EQ(inode(), both);
    ASSERT_TRUE(store.setStrings(kKey, {{"I7", "4"}, {"I8", "5"}, {"I9", ""}}));
    EXPECT_NE(inode(), both);
    EXPECT_EQ(store.getValue(kKey, "I8"), "5");
    EXPECT_EQ(store.getValue(kKey, "I9"), " ");
    EXPECT_FALSE(store.setStrings(kKey, {{"I7", "6"}, {"", "x"}})) << "a value without a name writes nothing";
    // The batch's valid entry, listed before the bad one, is not applied either.
    EXPECT_EQ(store.getValue(kKey, "I7"), "4");
}

// A truncated JSON file reads as empty, and the next write replaces it with a file that reads
// back.
TEST_F(FileUserStoreTest, DamagedFileReadsEmptyAndIsReplacedByTheNextWrite) {
    put("{\"Software\\\\Varnel\\\\Brevantix\": {\"I7\": \"4");
    FileUserValueStore store(path());
    EXPECT_EQ(store.getValue(kKey, "I7"), "");
    ASSERT_TRUE(store.setString(kKey, "I7", "1"));
    EXPECT_EQ(store.getValue(kKey, "I7"), "1");
}

// Key and value names in the file match in any case. A number reads as its text, a boolean reads
// as empty, and a top-level entry that is not an object does not stop reading.
TEST_F(FileUserStoreTest, HandEditedFileWithOddShapes) {
    put("{\"software\\\\varnel\\\\brevantix\": {\"i7\": 12, \"I8\": true, \"I2\": \"v\"}, \"Other\": 5}");
    FileUserValueStore store(path());
    EXPECT_EQ(store.getValue(kKey, "I7"), "12");
    EXPECT_EQ(store.getValue(kKey, "I8"), "");
    EXPECT_EQ(store.getValue(kKey, "I2"), "v");
    ASSERT_TRUE(store.setString(kKey, "I5", "x"));
    EXPECT_EQ(store.getValue(kKey, "I2"), "v"); // the other values survive the rewrite
}

// A file made read-only makes the write fail and keeps the old value. A store whose folder path is
// taken by a plain file can neither write nor read a value.
TEST_F(FileUserStoreTest, UnwritableStoreReportsFailure) {
    FileUserValueStore store(path());
    ASSERT_TRUE(store.setString(kKey, "I7", "1"));
    QFile::setPermissions(path(), QFileDevice::ReadOwner);
    EXPECT_FALSE(store.setString(kKey, "I7", "2"));
    EXPECT_EQ(store.getValue(kKey, "I7"), "1");
    FileUserValueStore blocked(dir.filePath("afile/values.json"));
    put("x");
    QFile::rename(path(), dir.filePath("afile"));
    EXPECT_FALSE(blocked.setString(kKey, "I7", "1"));
    EXPECT_EQ(blocked.getValue(kKey, "I7"), "");
}

// setUserValueStore returns the previous store, here nullptr. Installing nullptr makes
// userValueStore() use a file under the configuration home folder, and the key written there is
// deleted afterwards.
TEST(UserStoreService, DefaultStoreLivesInTheConfigurationFolder) {
    MemoryUserValueStore memory;
    EXPECT_EQ(setUserValueStore(&memory), nullptr);
    EXPECT_EQ(&userValueStore(), &memory);
    setUserValueStore(nullptr);
    ASSERT_TRUE(userValueStore().setString(kKey, "I7", "3"));
    const QString file = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Varnel/Brevantix/uservalues.json";
    EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_TRUE(userValueStore().deleteKey("Software\\Varnel", "Brevantix"));
}

} // namespace
