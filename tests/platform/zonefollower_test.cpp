/*
 * Tests how the program follows a change of the system time zone file while it runs. zoneFileOf
 * picks a file path out of a TZ value. The fixture points TZ at a file in a temporary folder, so
 * tests can swap its content between two zone files by a new symlink, a renamed copy or an
 * in-place rewrite. ZoneFollower::follow, limited by a check interval, makes libc reread a changed
 * file, and the clock and date-text parsing pick up the change on their own within a few seconds.
 */
#include "platform/clock.h"
#include "platform/datetext.h"
#include "platform/port.h"
#include "platform/zonefollower.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

// Only an absolute path names a file; a leading colon is dropped, and zone names, rules and empty
// values give no file.
TEST(ZoneFile, OnlyAPathNamesAFileToFollow) {
    EXPECT_EQ(zoneFileOf(":/etc/localtime"), QByteArray("/etc/localtime"));
    EXPECT_EQ(zoneFileOf("/tmp/zone"), QByteArray("/tmp/zone"));
    for (const char* zoneOrRule : {"", ":", "Europe/Berlin", ":America/New_York", "UTC", "EST5EDT", "<+09>-9"})
        EXPECT_FALSE(zoneFileOf(zoneOrRule).has_value()) << zoneOrRule;
}

namespace {

// System zone files with a known January offset: New York is five hours behind UTC in winter,
// Tokyo nine hours ahead all year.
const QByteArray kNewYork = "/usr/share/zoneinfo/America/New_York";
const QByteArray kTokyo = "/usr/share/zoneinfo/Asia/Tokyo";
constexpr int kNewYorkWinterOffset = -5 * 3600;
constexpr int kTokyoOffset = 9 * 3600;

// How the system's zone file changes under a running program.
enum class ZoneChange { RepointLink, RenameOver, RewriteInPlace };

// Points the process's TZ at a zone file in a temporary folder, so that tests can change the file.
class ZoneFileFixture : public ::testing::Test {
protected:
    // TZ is saved, then set to a colon and the temporary file's path; the file itself is made
    // later by install().
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_savedTz = qgetenv("TZ");
        qputenv("TZ", ":" + zonePath());
    }
    void TearDown() override {
        qputenv("TZ", m_savedTz);
        (void)QDateTime::currentDateTime(); // libc reads the restored zone
    }

    QByteArray zonePath() const { return QFile::encodeName(m_dir.filePath("localtime")); }

    // The first two ways build the new content under "next" and rename it over zonePath(), so the
    // path gets a new file. The rewrite keeps the same file and changes only its content and
    // modification time.
    void install(const QByteArray& zone, ZoneChange how) {
        const QString path = m_dir.filePath("localtime"), next = m_dir.filePath("next");
        QFile::remove(next);
        switch (how) {
        case ZoneChange::RepointLink:
            ASSERT_TRUE(QFile::link(QFile::decodeName(zone), next));
            break;
        case ZoneChange::RenameOver:
            ASSERT_TRUE(QFile::copy(QFile::decodeName(zone), next));
            break;
        case ZoneChange::RewriteInPlace: {
            QFile source(QFile::decodeName(zone)), target(path);
            ASSERT_TRUE(source.open(QIODevice::ReadOnly));
            const bool existed = target.exists();
            ASSERT_TRUE(target.open(QIODevice::ReadWrite | QIODevice::Truncate));
            ASSERT_TRUE(target.write(source.readAll()) > 0 && target.flush());
            // A file written a while ago, as the system's zone file is, so its modification time moves.
            if (!existed)
                target.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
            // Returns early, so the rename below is skipped for the rewrite.
            return;
        }
        }
        ASSERT_EQ(std::rename(QFile::encodeName(next).constData(), zonePath().constData()), 0);
    }

    // Local offset at a fixed January noon, which shows the zone libc currently holds.
    static int winterOffset() { return QDateTime(QDate(2026, 1, 15), QTime(12, 0)).offsetFromUtc(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_savedTz;
};

} // namespace

// With a zero interval every follow checks the file: the first loads New York, and the next, after
// the swap, loads Tokyo without altering TZ.
TEST_F(ZoneFileFixture, FollowsEveryWayTheFileChanges) {
    for (const ZoneChange how : {ZoneChange::RepointLink, ZoneChange::RenameOver, ZoneChange::RewriteInPlace}) {
        SCOPED_TRACE(int(how));
        // Each pass starts without a zone file, so the rewrite case takes its back-dated branch
        // every time.
        QFile::remove(QFile::decodeName(zonePath()));
        install(kNewYork, how);
        ZoneFollower follower(std::chrono::milliseconds(0));
        follower.follow();
        EXPECT_EQ(winterOffset(), kNewYorkWinterOffset);
        install(kTokyo, how);
        EXPECT_EQ(winterOffset(), kNewYorkWinterOffset); // libc alone keeps the zone it read
        follower.follow();
        EXPECT_EQ(winterOffset(), kTokyoOffset);
        EXPECT_EQ(qgetenv("TZ"), ":" + zonePath());
    }
}

// With a one-hour interval the second follow comes too soon to check, so the change to Tokyo stays
// unseen.
TEST_F(ZoneFileFixture, ChecksTheFileOncePerInterval) {
    install(kNewYork, ZoneChange::RepointLink);
    ZoneFollower follower(std::chrono::hours(1));
    follower.follow();
    install(kTokyo, ZoneChange::RepointLink);
    follower.follow();
    EXPECT_EQ(winterOffset(), kNewYorkWinterOffset);
}

// A missing file leaves the loaded zone in place, and the next follow after the file returns loads
// the new zone.
TEST_F(ZoneFileFixture, KeepsTheZoneWhileTheFileIsMissing) {
    install(kNewYork, ZoneChange::RepointLink);
    ZoneFollower follower(std::chrono::milliseconds(0));
    follower.follow();
    ASSERT_TRUE(QFile::remove(QFile::decodeName(zonePath())));
    follower.follow();
    EXPECT_EQ(winterOffset(), kNewYorkWinterOffset);
    install(kTokyo, ZoneChange::RepointLink);
    follower.follow();
    EXPECT_EQ(winterOffset(), kTokyoOffset);
}

// Date texts read and the clock each follow the process's zone on their own, within a few of its checks.
TEST_F(ZoneFileFixture, ClockAndDateTextsFollowWithinSeconds) {
    // The clock override is cleared for this test, and the previous clock returns when the guard
    // ends.
    ScopedOverride<Clock> systemClock(setClock, nullptr);
    // Polls read every 50 ms until it gives the wanted offset or 5 seconds pass, then returns a
    // last reading so a failure shows what was seen.
    const auto waitFor = [](int offset, const std::function<int()>& read) {
        QElapsedTimer waited;
        waited.start();
        while (read() != offset && waited.elapsed() < 5000)
            QThread::msleep(50);
        return read();
    };
    install(kNewYork, ZoneChange::RepointLink);
    const auto readText = [] { return datetext::parse("01/15/2026 12:00:00 PM")->offsetFromUtc(); };
    ASSERT_EQ(waitFor(kNewYorkWinterOffset, readText), kNewYorkWinterOffset);

    install(kTokyo, ZoneChange::RepointLink);
    EXPECT_EQ(waitFor(kTokyoOffset, readText), kTokyoOffset);
    // 9 PM in Tokyo is noon UTC, nine hours earlier.
    EXPECT_EQ(datetext::parse("01/15/2026 09:00:00 PM")->toUTC(), QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC));

    install(kNewYork, ZoneChange::RepointLink);
    // The expected offset is taken for the current moment, because now() may fall in summer time,
    // when New York is four hours behind rather than five.
    const QTimeZone newYork("America/New_York");
    const int newYorkNow = newYork.offsetFromUtc(QDateTime::currentDateTimeUtc());
    EXPECT_EQ(waitFor(newYorkNow, [] { return now().offsetFromUtc(); }), newYorkNow);
    // today() and the date text of now() must match those of the same moment seen in New York.
    const QDateTime local = now(), inNewYork = local.toTimeZone(newYork);
    EXPECT_EQ(today(), inNewYork.date());
    EXPECT_EQ(datetext::dateTime(local), datetext::dateTime(inNewYork));
}
