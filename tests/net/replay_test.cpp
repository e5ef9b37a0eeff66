#include "support/netfixture.h"

#include "dictionary/adminfields.h"
#include "net/announcementqueue.h"
#include "net/notificationsocket.h"
#include "net/receiveNotification.h"
#include "net/replayguard.h"
#include "platform/clock.h"
#include "platform/udpsocket.h"
#include "session/statistics.h"
#include "support/tracerecorder.h"
#include "util/posixfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <tuple>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of live bytes (its header does not come with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

constexpr qint64 kMinute = 60 * 1000;
constexpr qint64 kNow = 1'000'000'000'000;
// Senders whose clocks are right, 30 minutes behind and 5 minutes ahead, and one who floods.
constexpr quint64 kRight = 1, kBehind = 2, kAhead = 3, kFlooder = 4;
constexpr qint64 kBehindAt = kNow - 30 * kMinute, kAheadAt = kNow + 5 * kMinute;

// That many distinct datagrams of one sender, sealed a millisecond apart from that moment on: "flood0", ...
void flood(ReplayGuard& guard, quint64 sender, qint64 sealedAt, qint64 count) {
    for (qint64 i = 0; i < count; ++i)
        ASSERT_TRUE(guard.accept(sender, sealedAt + i, "flood" + QByteArray::number(i), kNow)) << i;
}

TEST(ReplayGuard, AcceptsEachDatagramOnceAndOnlyWithinTheWindow) {
    ReplayGuard guard;
    const struct {
        qint64 sealedAt;
        bool accepted;
    } cases[] = {
        {kNow, true},
        {kNow - (kClockDriftMinutes * kMinute), true},
        {kNow - (kClockDriftMinutes * kMinute) - 1, false},
        {kNow + (kClockDriftMinutes * kMinute), true},
        {kNow + (kClockDriftMinutes * kMinute) + 1, false},
        {kNow - 2 * kClockDriftMinutes * kMinute, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(guard.accept(kRight, c.sealedAt, "tag", kNow), c.accepted) << c.sealedAt - kNow;
    EXPECT_FALSE(guard.accept(kRight, kNow, "tag", kNow)) << "a copy";
    EXPECT_FALSE(guard.accept(kBehind, kNow, "tag", kNow)) << "a copy naming another sender";
    EXPECT_TRUE(guard.accept(kRight, kNow, "other tag", kNow)) << "another datagram of the same moment";
}

// A clock put back by more than the window and forward again forgets nothing accepted.
TEST(ReplayGuard, ACopyIsRefusedWhateverTheClockDid) {
    const qint64 hour = kClockDriftMinutes * kMinute;
    ReplayGuard guard;
    ASSERT_TRUE(guard.accept(kRight, kNow, "disconnect", kNow));
    for (const qint64 clock : {kNow - 3 * hour, kNow + 3 * hour, kNow})
        EXPECT_FALSE(guard.accept(kRight, kNow, "disconnect", clock)) << (clock - kNow) / kMinute;
    EXPECT_TRUE(guard.accept(kRight, kNow - 3 * hour, "sealed after the clock went back", kNow - 3 * hour));
    EXPECT_TRUE(guard.remembers(kNow, "disconnect"));
}

// A full memory forgets what arrived first; what it forgot stays refused, and every sender's fresh datagrams are
// still accepted, whatever the clock of the one who filled it.
TEST(ReplayGuard, AFloodPushesOutNoFreshDatagramOfOthers) {
    for (const qint64 floodAhead : {qint64(0), 59 * kMinute}) {
        SCOPED_TRACE(floodAhead / kMinute);
        ReplayGuard guard;
        ASSERT_TRUE(guard.accept(kBehind, kBehindAt, "behind", kNow));
        ASSERT_TRUE(guard.accept(kAhead, kAheadAt, "ahead", kNow));
        flood(guard, kFlooder, kNow + floodAhead, ReplayGuard::kCapacity + 100);
        EXPECT_LE(guard.size(), ReplayGuard::kCapacity);
        for (const auto& [sender, sealedAt, tag] :
             {std::tuple{kBehind, kBehindAt, "behind"}, std::tuple{kAhead, kAheadAt, "ahead"},
              std::tuple{kFlooder, kNow + floodAhead, "flood0"}})
            EXPECT_FALSE(guard.accept(sender, sealedAt, tag, kNow)) << tag;
        const qint64 later = kNow + kMinute;
        EXPECT_TRUE(guard.accept(kBehind, kBehindAt + kMinute, "behind, fresh", later));
        EXPECT_TRUE(guard.accept(kAhead, kAheadAt + kMinute, "ahead, fresh", later));
        EXPECT_TRUE(guard.accept(kRight, later, "right, first heard", later));
        EXPECT_TRUE(guard.accept(kRight + 100, later - 30 * kMinute, "behind, first heard", later));
    }
}

// Past the senders it keeps a floor for, the one heard least recently loses its own, whatever its floor; the
// strangers' floor it falls under stays below the window, so that a sender heard for the first time is judged by
// the window alone.
TEST(ReplayGuard, PastTheSendersItKeepsTheOneHeardLeastRecentlyMakesRoom) {
    ReplayGuard guard;
    const quint64 early = kFlooder + 1, first = kFlooder + 2;
    for (quint64 s = 0; s + 1 < quint64(ReplayGuard::kSenderCapacity); ++s)
        ASSERT_TRUE(guard.accept(first + s, kNow - 40 * kMinute + qint64(s), "one", kNow)) << s;
    ASSERT_TRUE(guard.accept(early, kNow - 50 * kMinute, "early", kNow));
    ASSERT_TRUE(guard.accept(early, kNow - 50 * kMinute + 1, "early, again", kNow));
    // The flooder's forgotten datagrams give it the floor one too many: the first of the others makes room, and the
    // early one, with the lowest floor but heard since, keeps its own.
    flood(guard, kFlooder, kNow, 2 * ReplayGuard::kCapacity);
    const qint64 last = ReplayGuard::kSenderCapacity - 2;
    for (const auto& [sender, sealedAt, tag] :
         {std::tuple{early, kNow - 50 * kMinute, "early"}, std::tuple{early, kNow - 50 * kMinute + 1, "early, again"},
          std::tuple{first + 1, kNow - 40 * kMinute + 1, "one"},
          std::tuple{first + quint64(last), kNow - 40 * kMinute + last, "one"}})
        EXPECT_FALSE(guard.accept(sender, sealedAt, tag, kNow)) << sender;
    const qint64 edge = kNow - kClockDriftMinutes * kMinute;
    EXPECT_TRUE(guard.accept(kFlooder + 1'000'000, edge, "first heard, at the window's edge", kNow));
    EXPECT_TRUE(guard.accept(first, edge + 1, "dropped, fresh", kNow));
}

// Datagrams sealed by someone with the key, each naming a sender of its own, dated 59 minutes ahead.
void floodOfInventedSenders(ReplayGuard& guard, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i)
        ASSERT_TRUE(guard.accept(quint64(1'000'000 + i), kNow + 59 * kMinute, "invented" + QByteArray::number(i), kNow))
            << i;
}

// No flood, however many senders it invents, makes a workstation inside the drift refused, also after a restart
// from the file; what was remembered of it, floor included, stays refused until a flood pushes it out.
TEST(ReplayGuard, AFloodOfInventedSendersLeavesWorkstationsAccepted) {
    const qsizetype pushesOutTheMemory = 2 * ReplayGuard::kCapacity + 1;
    const qsizetype pushesOutEveryFloor = ReplayGuard::kSenderCapacity + ReplayGuard::kCapacity + 1;
    for (const qsizetype count : {pushesOutTheMemory, pushesOutEveryFloor}) {
        SCOPED_TRACE(count);
        QTemporaryDir dir;
        const QString path = dir.filePath("accepted.dat");
        const auto heardThenFlooded = [&](ReplayGuard& guard) {
            ASSERT_TRUE(guard.accept(kRight, kNow, "right", kNow));
            ASSERT_TRUE(guard.accept(kBehind, kBehindAt, "behind", kNow));
            ASSERT_TRUE(guard.accept(kAhead, kAheadAt, "ahead", kNow));
            floodOfInventedSenders(guard, count);
        };
        const auto freshAccepted = [](ReplayGuard& guard, const QByteArray& run) {
            const qint64 later = kNow + kMinute;
            EXPECT_TRUE(guard.accept(kRight, later, "right, fresh" + run, later));
            EXPECT_TRUE(guard.accept(kBehind, kBehindAt + kMinute, "behind, fresh" + run, later));
            EXPECT_TRUE(guard.accept(kAhead, kAheadAt + kMinute, "ahead, fresh" + run, later));
            EXPECT_TRUE(guard.accept(kFlooder + 100, later - 55 * kMinute, "first heard, behind" + run, later));
            EXPECT_TRUE(guard.accept(kFlooder + 101, later + 5 * kMinute, "first heard, ahead" + run, later));
        };
        ReplayGuard running;
        heardThenFlooded(running);
        if (count == pushesOutTheMemory) {
            EXPECT_FALSE(running.accept(kBehind, kBehindAt, "behind", kNow)) << "its floor holds";
        }
        freshAccepted(running, {});
        {
            ReplayGuard before(path);
            heardThenFlooded(before);
        }
        ReplayGuard after(path);
        if (count == pushesOutTheMemory) {
            EXPECT_FALSE(after.accept(kBehind, kBehindAt, "behind", kNow)) << "its floor holds";
        }
        freshAccepted(after, ", restarted");
    }
}

// An office: 5,000 workstations, each heard every two minutes for ten minutes. A workstation heard for the first
// time with its clock 5 minutes behind acts, and every copy of what the others sent stays refused.
TEST(ReplayGuard, AnOfficeLeavesRoomForAWorkstationHeardFirst) {
    constexpr quint64 kWorkstations = 5000;
    constexpr int kRounds = 5;
    ReplayGuard guard;
    const qint64 start = kNow - 2 * kMinute * kRounds;
    for (int round = 0; round < kRounds; ++round)
        for (quint64 w = 0; w < kWorkstations; ++w) {
            const qint64 at = start + round * 2 * kMinute + qint64(w) * 20;
            ASSERT_TRUE(guard.accept(100 + w, at, "round" + QByteArray::number(round), at)) << w;
        }
    EXPECT_TRUE(guard.accept(kFlooder, kNow - 5 * kMinute, "first heard, 5 minutes behind", kNow));
    for (int round = 0; round < kRounds; ++round)
        for (quint64 w = 0; w < kWorkstations; ++w)
            ASSERT_FALSE(guard.accept(100 + w, start + round * 2 * kMinute + qint64(w) * 20,
                                      "round" + QByteArray::number(round), kNow))
                << round << ' ' << w;
}

// A client that ran before this one wrote the strangers' floor a flood raised to far ahead: the first datagram
// judged holds it below the window.
TEST(ReplayGuard, AStrangersFloorReadFromAFileStaysBelowTheWindow) {
    QTemporaryDir dir;
    const QString path = dir.filePath("accepted.dat");
    ASSERT_TRUE(ReplayJournal(path).rewrite({{ReplayRecord::StrangerFloor, 0, kNow + 59 * kMinute, {}},
                                             {ReplayRecord::SenderFloor, kAhead, kAheadAt, {}}}));
    ReplayGuard guard(path);
    EXPECT_FALSE(guard.accept(kAhead, kAheadAt, "ahead", kNow)) << "a floor read holds";
    EXPECT_TRUE(guard.accept(kBehind, kBehindAt, "first heard, behind", kNow));
    EXPECT_TRUE(guard.accept(kRight, kNow, "first heard", kNow));
}

// The bytes this process has allocated and not freed (memory that the sanitizer holds back after a free does not
// count).
qint64 liveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
#endif
}

// A flood of distinct senders leaves the memory bounded: its floors take at most a few megabytes.
TEST(ReplayGuard, AFloodOfDistinctSendersStaysBounded) {
    ReplayGuard guard;
    const qint64 before = liveHeapBytes();
    floodOfInventedSenders(guard, 300'000);
    EXPECT_LT(liveHeapBytes() - before, 12 * 1024 * 1024);
}

mode_t fileMode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// A client restarted between two hearings of one datagram acts on it once: the recording of a clock 5 minutes
// ahead is refused within those 5 minutes, and so are the forgotten ones.
TEST(ReplayGuard, ARestartKeepsWhatWasAcceptedInTheUsersFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("folder/accepted.dat");
    {
        ReplayGuard before(path);
        ASSERT_TRUE(before.accept(kAhead, kAheadAt, "ahead", kNow));
        ASSERT_TRUE(before.accept(kBehind, kBehindAt, "behind", kNow));
    }
    EXPECT_EQ(fileMode(path), 0600u);
    {
        ReplayGuard after(path);
        EXPECT_EQ(after.size(), 2);
        EXPECT_FALSE(after.accept(kAhead, kAheadAt, "ahead", kNow));
        EXPECT_FALSE(after.accept(kBehind, kBehindAt, "behind", kNow));
        // Filled, it forgets those two and writes itself afresh.
        flood(after, kFlooder, kNow + 59 * kMinute, ReplayGuard::kCapacity + 10);
    }
    ReplayGuard again(path);
    EXPECT_EQ(again.size(), ReplayGuard::kCapacity);
    for (const auto& [sender, sealedAt, tag] :
         {std::tuple{kAhead, kAheadAt, "ahead"}, std::tuple{kBehind, kBehindAt, "behind"},
          std::tuple{kFlooder, kNow + 59 * kMinute, "flood0"},
          std::tuple{kFlooder, kNow + 59 * kMinute + 4100, "flood4100"}})
        EXPECT_FALSE(again.accept(sender, sealedAt, tag, kNow)) << tag;
    EXPECT_TRUE(again.accept(kAhead, kAheadAt + 1, "ahead, fresh", kNow));
    EXPECT_TRUE(again.accept(kBehind, kBehindAt + 1, "behind, fresh", kNow));
}

TEST(ReplayGuard, AMissingOrDamagedFileGivesWhatCouldBeRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath("accepted.dat");
    {
        ReplayGuard written(path);
        ASSERT_TRUE(written.accept(kRight, kNow, "first", kNow));
        ASSERT_TRUE(written.accept(kRight, kNow, "second", kNow));
    }
    QFile file(path);
    ASSERT_TRUE(file.resize(file.size() - 3)) << "a write cut short";
    {
        ReplayGuard read(path);
        EXPECT_TRUE(read.remembers(kNow, "first"));
        EXPECT_TRUE(read.accept(kRight, kNow, "second", kNow));
    }
    for (const QByteArray& content : {QByteArray("not a memory at all"), QByteArray()}) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        ReplayGuard read(path);
        EXPECT_EQ(read.size(), 0);
        EXPECT_TRUE(read.accept(kRight, kNow, "first", kNow));
    }
    ASSERT_TRUE(file.remove());
    EXPECT_EQ(ReplayGuard(path).size(), 0);
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What has the memory's name when the client starts: only a regular file of the user's is read, and whatever else
// is there gives way to one, a link's target and a pipe untouched, so that the memory is kept from then on.
TEST(ReplayGuard, TheMemorysFileIsAPlainFileOfTheUsersOrNothing) {
    QTemporaryDir dir;
    const QString earlier = dir.filePath("earlier.dat"); // a memory that holds "earlier"
    {
        ReplayGuard guard(earlier);
        ASSERT_TRUE(guard.accept(kRight, kNow, "earlier", kNow));
    }
    const QByteArray earlierBytes = contentOf(earlier);
    ASSERT_EQ(::chmod(QFile::encodeName(earlier).constData(), 0644), 0);
    const struct {
        const char* name;
        std::function<void(const QString& path)> place;
        bool readsEarlier;
    } cases[] = {
        {"a pipe", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
         false},
        {"a link to a memory", [&](const QString& path) { ASSERT_TRUE(QFile::link(earlier, path)); }, false},
        {"a link to nothing", [&](const QString& path) { ASSERT_TRUE(QFile::link(dir.filePath("none"), path)); },
         false},
        {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path + "/inside")); }, false},
        {"a read-only memory",
         [&](const QString& path) {
             ASSERT_TRUE(QFile::copy(earlier, path));
             ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name).replace(' ', '-') + ".dat");
        c.place(path);
        {
            ReplayGuard guard(path);
            EXPECT_EQ(guard.remembers(kNow, "earlier"), c.readsEarlier);
            EXPECT_TRUE(guard.accept(kRight, kNow, "this run", kNow));
        }
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        ReplayGuard restarted(path);
        EXPECT_TRUE(restarted.remembers(kNow, "this run"));
        EXPECT_EQ(restarted.remembers(kNow, "earlier"), c.readsEarlier);
    }
    EXPECT_EQ(contentOf(earlier), earlierBytes) << "a link's target stays as it was";
    EXPECT_EQ(fileMode(earlier), 0644u);
    EXPECT_FALSE(QFile::exists(dir.filePath("none")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("a-folder.dat.aside-1/inside"))) << "a folder is set aside";
}

// A memory that cannot be written is said once in the debug trace, however often writing it fails.
TEST(ReplayGuard, AMemoryThatCannotBeWrittenIsSaidOnce) {
    QTemporaryDir dir;
    QFile notAFolder(dir.filePath("file"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    const QString path = dir.filePath("file/accepted.dat");
    TraceRecorder trace;
    {
        ReplayGuard guard(path);
        flood(guard, kFlooder, kNow, ReplayGuard::kCapacity + 1); // written afresh when it ends
    }
    ASSERT_EQ(trace.texts.size(), 1);
    EXPECT_TRUE(trace.texts[0].startsWith("Accepted notifications cannot be kept in " + path + ": "))
        << qPrintable(trace.texts[0]);
}

// Whether the file holds a datagram with that tag now, read as a restarted client would read it.
bool fileHolds(const QString& path, const QByteArray& tag) {
    const QList<ReplayRecord> records = ReplayJournal(path).load();
    return std::any_of(records.begin(), records.end(), [&](const ReplayRecord& r) { return r.tag == tag; });
}

// A running client writes what it accepted within a second, not when it ends, so that a crash lets in no copy of
// what was accepted earlier; a batch that would take the file past a memory's worth of records writes it afresh.
TEST(ReplayGuard, WhatItAcceptsReachesTheFileWithinASecond) {
    QTemporaryDir dir;
    const QString path = dir.filePath("accepted.dat");
    ReplayGuard running(path);
    ASSERT_TRUE(running.accept(kRight, kNow, "first", kNow));
    EXPECT_FALSE(fileHolds(path, "first")) << "accepting writes nothing";
    EXPECT_TRUE(waitUntil([&] { return fileHolds(path, "first"); }));
    // One more than the memory holds: past a memory's worth of appended records, whatever the file held before.
    flood(running, kFlooder, kNow, ReplayGuard::kCapacity + 1);
    const QByteArray last = "flood" + QByteArray::number(ReplayGuard::kCapacity);
    ASSERT_TRUE(waitUntil([&] { return fileHolds(path, last); }));
    EXPECT_TRUE(ReplayJournal(path).load().contains(ReplayRecord{ReplayRecord::SenderFloor, kRight, kNow, {}}));

    const QString crashed = dir.filePath("crashed.dat");
    ASSERT_TRUE(QFile::copy(path, crashed));
    ReplayGuard restarted(crashed);
    EXPECT_EQ(restarted.size(), ReplayGuard::kCapacity);
    EXPECT_FALSE(restarted.accept(kRight, kNow, "first", kNow));
    EXPECT_FALSE(restarted.accept(kFlooder, kNow + ReplayGuard::kCapacity, last, kNow));
}

// A run that accepts nothing writes no file where it found none, and no folder for it; one that accepts something
// writes it, and one that found a file writes it afresh from what it read, though it accepted nothing.
TEST(ReplayGuard, AFileIsWrittenOnlyWhenFoundOrWhenSomethingWasAccepted) {
    QTemporaryDir dir;
    const QString path = dir.filePath("folder/accepted.dat");
    {
        ReplayGuard idle(path);
        idle.writeOut();
    }
    EXPECT_FALSE(posixfile::entryExists(dir.filePath("folder")));
    {
        ReplayGuard heard(path);
        ASSERT_TRUE(heard.accept(kRight, kNow, "heard", kNow));
    }
    EXPECT_TRUE(fileHolds(path, "heard"));
    const QByteArray whole = contentOf(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("a damaged tail");
    file.close();
    ReplayGuard(path).writeOut();
    EXPECT_EQ(contentOf(path), whole);
}

// Another process takes the memory's file away while the client runs: the next batch writes the whole memory
// afresh under the name, as a file of the user's, a link's target and a pipe untouched, and the trace says so once.
TEST(ReplayGuard, AFileTakenAwayWhileRunningIsWrittenAfresh) {
    QTemporaryDir dir;
    const QString path = dir.filePath("accepted.dat");
    const QString aside = dir.filePath("aside.dat");
    const QByteArray name = QFile::encodeName(path);
    QByteArray linkTarget;
    const struct {
        const char* name;
        std::function<void()> replace;
    } cases[] = {
        {"removed", [&] { ASSERT_TRUE(QFile::remove(path)); }},
        {"a renamed copy moved over it",
         [&] {
             ASSERT_TRUE(QFile::copy(path, aside));
             ASSERT_EQ(::rename(QFile::encodeName(aside).constData(), name.constData()), 0);
         }},
        {"a folder",
         [&] {
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QDir().mkdir(path));
         }},
        {"a pipe",
         [&] {
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
         }},
        {"a link to a copy",
         [&] {
             QFile::remove(aside);
             ASSERT_TRUE(QFile::copy(path, aside));
             linkTarget = contentOf(aside);
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QFile::link(aside, path));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        TraceRecorder trace;
        ReplayGuard running(path);
        QList<QByteArray> accepted;
        for (int round = 0; round < 3; ++round) {
            accepted << "round " + QByteArray::number(round);
            ASSERT_TRUE(running.accept(kRight, kNow + round, accepted.last(), kNow));
            running.writeOut();
            if (round < 2)
                c.replace(); // twice, and said once
        }
        struct stat st {};
        EXPECT_TRUE(::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        for (const QByteArray& tag : accepted)
            EXPECT_TRUE(fileHolds(path, tag)) << tag.constData();
        EXPECT_EQ(trace.texts.size(), 1) << qPrintable(trace.texts.join('\n'));
        EXPECT_TRUE(trace.texts.value(0).startsWith("Accepted notifications are written afresh in " + path + ": "))
            << qPrintable(trace.texts.value(0));
        if (!linkTarget.isEmpty()) {
            EXPECT_EQ(contentOf(aside), linkTarget) << "a link's target stays as it was";
        }
    }
}

class ReplayTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        setClock(&clock);
        setReplayGuard(&memory);
        // Waits of no time.
        fieldA39.lngMinValue = 0;
        gobjDBAdmin.intRandomInterval = 0;
    }
    void TearDown() override {
        fieldA39.lngMinValue = savedMinimum;
        setReplayGuard(nullptr);
        setClock(nullptr);
        NetTest::TearDown();
    }

    // The datagram sealed by the clock of a sender that many minutes ahead of this one (behind when negative).
    QByteArray sealedBy(qint64 minutesAhead, const NotificationDatagram& d) {
        const QDateTime receivedAt = clock.now();
        clock.advanceSeconds(minutesAhead * 60);
        const QByteArray datagram = sealed(d);
        clock.set(receivedAt);
        return datagram;
    }
    // What user 9 on another computer sends in that mode, from another user on another computer.
    static NotificationDatagram from(qint32 mode, qint32 user) {
        NotificationDatagram d = fields(mode);
        d.strSender = QString::number(user);
        d.strSenderAddress = QStringLiteral("10.0.0.%1").arg(user);
        return d;
    }

    FixedClock clock{QDateTime(QDate(2003, 6, 14), QTime(9, 5, 33))};
    const qint32 savedMinimum = fieldA39.lngMinValue;
    ReplayGuard memory;
};

TEST_F(ReplayTest, ACopyAndAStaleDatagramAreDropped) {
    NotificationDatagram claim = fields(10);
    const QByteArray datagram = sealed(claim);
    receiveNotification(datagram);
    receiveNotification(datagram);
    EXPECT_EQ(glngNetworkMessages, 1) << "the copy is dropped";

    // Sealed further from this clock than clocks drift apart, either way: dropped; nearer: accepted.
    const struct {
        qint64 sealedMinutesAgo;
        bool accepted;
    } cases[] = {{kClockDriftMinutes + 1, false},
                 {-(kClockDriftMinutes + 1), false},
                 {kClockDriftMinutes - 1, true},
                 {-(kClockDriftMinutes - 1), true}};
    for (const auto& c : cases) {
        const QDateTime receivedAt = clock.now();
        clock.advanceSeconds(-c.sealedMinutesAgo * 60);
        const QByteArray d = sealed(claim);
        clock.set(receivedAt);
        const qint32 before = glngNetworkMessages;
        receiveNotification(d);
        EXPECT_EQ(glngNetworkMessages - before, c.accepted ? 1 : 0) << c.sealedMinutesAgo;
    }
}

// A Disconnect and announcements from clocks 30 minutes behind and 5 minutes ahead act once each, also after
// someone with the key filled the memory with datagrams dated 59 minutes ahead.
TEST_F(ReplayTest, SendersWhoseClocksDifferActOnceWhateverTheTraffic) {
    FunctionSenders admin{{}, [](qint32 id) { return id == 9 ? 2 : 0; }};
    setSenderLookups(&admin);
    const QByteArray disconnect = sealedBy(-30, fields(8));
    receiveNotification(disconnect);
    EXPECT_EQ(handler.calls, QStringList{"userDisconnect"});
    NotificationDatagram elsewhere = from(2, 77);
    elsewhere.strRecipients = QStringLiteral("12345");
    for (qsizetype i = 0; i <= ReplayGuard::kCapacity; ++i)
        receiveNotification(sealedBy(59, elsewhere));
    ASSERT_EQ(glngNetworkMessages, ReplayGuard::kCapacity + 2);
    handler.calls.clear();
    receiveNotification(disconnect);
    clock.advanceSeconds(60);
    const QByteArray behind = sealedBy(-30, fields(2));
    const QByteArray ahead = sealedBy(5, from(3, 11));
    const QByteArray again = sealedBy(-30, fields(8));
    for (int hearing = 0; hearing < 2; ++hearing)
        for (const QByteArray& d : {behind, ahead, again})
            receiveNotification(d);
    ASSERT_TRUE(settle(5000));
    EXPECT_EQ(handler.calls, (QStringList{"userDisconnect", "getNewNote|<UNKOWN>|06/14/2003|09:05:33 AM",
                                          "getNewPhoneMessage|<UNKOWN>|06/14/2003|09:05:33 AM"}));
}

// Someone with the key floods datagrams dated 59 minutes ahead, each naming an address of its own: a Disconnect from
// a workstation 30 minutes behind and a phone message from one heard for the first time, 5 minutes behind, act.
TEST_F(ReplayTest, AFloodOfInventedAddressesLeavesWorkstationsActing) {
    FunctionSenders admin{{}, [](qint32 id) { return id == 9 ? 2 : 0; }};
    setSenderLookups(&admin);
    receiveNotification(sealedBy(-30, fields(8)));
    NotificationDatagram invented = from(2, 77);
    invented.strRecipients = QStringLiteral("12345");
    for (qsizetype i = 0; i <= 2 * ReplayGuard::kCapacity; ++i) {
        invented.strSenderAddress = QStringLiteral("10.1.%1.%2").arg(i / 256).arg(i % 256);
        receiveNotification(sealedBy(59, invented));
    }
    ASSERT_EQ(glngNetworkMessages, 2 * ReplayGuard::kCapacity + 2);
    clock.advanceSeconds(60);
    receiveNotification(sealedBy(-30, fields(8)));
    receiveNotification(sealedBy(-5, from(3, 11)));
    ASSERT_TRUE(settle(5000));
    EXPECT_EQ(handler.calls,
              (QStringList{"userDisconnect", "userDisconnect", "getNewPhoneMessage|<UNKOWN>|06/14/2003|09:05:33 AM"}));
}

// A client restarted between two hearings of a Disconnect sealed 5 minutes ahead of its clock obeys it once.
TEST_F(ReplayTest, ARestartBetweenTwoHearingsLetsNoCopyIn) {
    FunctionSenders admin{{}, [](qint32) { return 2; }};
    setSenderLookups(&admin);
    QTemporaryDir profile;
    const QString path = profile.filePath("accepted.dat");
    const QByteArray recorded = sealedBy(5, fields(8));
    auto running = std::make_unique<ReplayGuard>(path);
    setReplayGuard(running.get());
    receiveNotification(recorded);
    running.reset(); // the client ends and starts again
    running = std::make_unique<ReplayGuard>(path);
    setReplayGuard(running.get());
    clock.advanceSeconds(60);
    receiveNotification(recorded);
    EXPECT_EQ(handler.calls, QStringList{"userDisconnect"});
    receiveNotification(sealedBy(5, fields(8)));
    EXPECT_EQ(handler.calls, (QStringList{"userDisconnect", "userDisconnect"}));
    setReplayGuard(&memory);
}

TEST_F(ReplayTest, AFloodOfCopiesOfOneAnnouncementCostsNeitherStackNorMemory) {
    // A genuine announcement from another computer, then copies of its very bytes, as someone on the network who
    // recorded it would send them.
    const QByteArray copy = sealed(fields(2));
    receiveNotification(copy);
    const qint64 before = liveHeapBytes();
    for (int i = 0; i < 300'000; ++i)
        receiveNotification(copy);
    EXPECT_LT(liveHeapBytes() - before, 1024 * 1024);
    EXPECT_EQ(glngNetworkMessages, 1);
    EXPECT_EQ(queuedAnnouncements(), 1);
    ASSERT_TRUE(settle(5000));
    EXPECT_EQ(handler.calls, QStringList{"getNewNote|<UNKOWN>|06/14/2003|09:05:33 AM"});
}

// Datagrams read faster than they are handled wait in a bounded queue; once the loop runs, none waits.
TEST_F(ReplayTest, AFloodWaitsNoDeeperThanTheCap) {
    UdpSendReceive socket;
    attachNotificationSocket(&socket);
    const QByteArray copy = sealed(fields(2));
    for (int i = 0; i < 10 * kMaxWaitingDatagrams; ++i)
        emit socket.dataArrival(copy, QHostAddress::LocalHost);
    EXPECT_EQ(waitingDatagrams(), kMaxWaitingDatagrams);
    EXPECT_TRUE(waitUntil([] { return waitingDatagrams() == 0; }));
    EXPECT_EQ(glngNetworkMessages, 1);
    attachNotificationSocket(nullptr);
}

} // namespace
