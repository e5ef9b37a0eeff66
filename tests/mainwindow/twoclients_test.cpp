// Two workstations running the program itself on one database file, each with its own address, profile and
// user values, talking over the isolated test network.
#include "annandbo.h"
#include "platform/udpsocket.h"
#include "support/desk.h"
#include "support/lineclient.h"
#include "support/unprivileged.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class TwoClientsTest : public testing::Test {
protected:
    void SetUp() override {
        if (!onlyLoopbackNetwork())
            GTEST_SKIP() << "broadcasts are sent only inside the isolated test network";
        if (nobodys) {
            program = nobodys->filePath("brevantix_mainclient");
            ASSERT_TRUE(QFile::copy(BREVANTIX_MAINCLIENT, program));
        }
        // A port of this test process's own.
        ann = buildAnnAndBo(db, 20000 + qint32(QCoreApplication::applicationPid() % 20000));
        ASSERT_GT(ann, 0);
        bo = ann + 1;
        if (nobodys) {
            ASSERT_TRUE(giveToNobody(nobodys->path()));
        }
        annClient = start(annDesk, ann, "127.0.0.31");
        boClient = start(boDesk, bo, "127.0.0.32");
        ASSERT_EQ(annClient->expect("ready", 20000), "ready");
        ASSERT_EQ(boClient->expect("ready", 20000), "ready");
    }

    std::unique_ptr<LineClient> start(const Desk& desk, qint32 user, const QString& address) {
        std::function<void()> dropRoot;
        if (nobodys)
            dropRoot = [] {
                if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                    ::_exit(5);
            };
        return std::make_unique<LineClient>(program, QStringList{desk.path("program"), QString::number(user)},
                                            desk.environment(address), dropRoot);
    }

    // The database gone from where the clients look for it, and back.
    void takeAway(bool byAccess) {
        if (byAccess)
            ASSERT_EQ(::chmod(QFile::encodeName(db.dir.path()).constData(), 0), 0);
        else
            ASSERT_TRUE(QFile::rename(db.path, db.path + ".away"));
    }
    void bringBack(bool byAccess) {
        if (byAccess)
            ASSERT_EQ(::chmod(QFile::encodeName(db.dir.path()).constData(), 0700), 0);
        else
            ASSERT_TRUE(QFile::rename(db.path + ".away", db.path));
    }

    // As root, the workstations run as "nobody", so that taking the database folder's access away stops them, and
    // all they reach lies in a folder of that user's: their program, the database and their own folders. Why they
    // run as root where they cannot.
    QString whyAsRoot;
    const std::unique_ptr<QTemporaryDir> nobodys = ::geteuid() == 0 ? folderForNobody(&whyAsRoot) : nullptr;
    const QString folder = nobodys ? nobodys->path() : QDir::tempPath();
    BuiltDatabase db{folder};
    Desk annDesk{db.path, "Ann Lee", folder};
    Desk boDesk{db.path, "Bo Chan", folder};
    QString program = BREVANTIX_MAINCLIENT;
    qint32 ann = 0;
    qint32 bo = 0;
    std::unique_ptr<LineClient> annClient;
    std::unique_ptr<LineClient> boClient;
};

TEST_F(TwoClientsTest, NotesDisconnectsAndALostDatabaseBetweenTwoWorkstations) {
    QString state = boClient->stateUntil("online=1");
    EXPECT_TRUE(state.contains("caption=Brevantix - Chan, Bo - Front Office notes=0 Note(s): 0 unread"))
        << state.toStdString();

    // A note stored and announced by Ann: Bo's counts and icon change and the note opens, after the random wait.
    annClient->send("note " + QString::number(bo));
    const QString opened = boClient->expect("opened note", 10000);
    EXPECT_EQ(opened, "opened note " + db.cell("SELECT MAX(N3) FROM N"));
    state = boClient->state();
    EXPECT_TRUE(state.contains("notes=1 Note(s): 1 unread icon=")) << state.toStdString();
    EXPECT_TRUE(state.contains("cycle=01")) << state.toStdString();
    EXPECT_TRUE(boClient->stateUntil("icon=107", 4000).contains("icon=107")) << "the note picture in the cycle";

    // A disconnect from an ordinary user is ignored; one from a full administrator is obeyed, and no tick
    // reconnects; the administrator's reconnect does.
    boClient->send("disconnect " + QString::number(ann));
    annClient->send("disconnect " + QString::number(bo));
    state = boClient->stateUntil("online=0");
    EXPECT_TRUE(state.contains("online=0 caption=Brevantix - Chan, Bo notes=0 Note(s): 0 unread"))
        << state.toStdString();
    EXPECT_TRUE(state.contains("disconnected=1"));
    boClient->send("tick");
    EXPECT_TRUE(boClient->state().contains("online=0"));
    EXPECT_TRUE(annClient->state().contains("online=1"));
    annClient->send("reconnect " + QString::number(bo));
    EXPECT_TRUE(boClient->stateUntil("online=1", 10000).contains("disconnected=0"));

    // The database file goes away during work: the next pass goes offline with the lost-connection box, ticks
    // try again quietly, and the client comes back once the file is there again.
    for (const bool byAccess : {false, true}) {
        if (byAccess && !whyAsRoot.isEmpty())
            continue;
        takeAway(byAccess);
        boClient->send("pass");
        EXPECT_TRUE(boClient->expect("box The database connection has been lost.").startsWith("box ")) << byAccess;
        EXPECT_TRUE(boClient->state().contains("online=0"));
        boClient->send("tick");
        EXPECT_TRUE(boClient->state().contains("online=0"));
        bringBack(byAccess);
        boClient->send("tick");
        EXPECT_TRUE(boClient->stateUntil("online=1").contains("passes=2")) << byAccess;
    }
    // Each return online logs Bo in again, and the log-in offers his unread note: no other box.
    for (const QString& box : boClient->unread().filter("box "))
        EXPECT_TRUE(box.startsWith("box You have 1 new messages waiting.")) << box.toStdString();

    annClient->send("exit");
    EXPECT_TRUE(annClient->expect("bye").startsWith("bye"));
    EXPECT_TRUE(annClient->finished(5000));
    if (!whyAsRoot.isEmpty())
        GTEST_SKIP() << "the database folder's access was not taken away: " << whyAsRoot.toStdString();
}

TEST_F(TwoClientsTest, AStatusChangeShowsOnTheOtherBoardAfterItsPassAndFiresAWatchThere) {
    boClient->stateUntil("online=1");
    annClient->stateUntil("online=1");
    boClient->send("board");
    EXPECT_EQ(boClient->expect("board"), "board Chan, Bo=IN;Lee, Ann=IN");
    boClient->send("watch " + QString::number(ann));

    annClient->send("out");
    annClient->send("board");
    EXPECT_EQ(annClient->expect("board"), "board Chan, Bo=IN;Lee, Ann=IN") << "no pass yet on Ann's side either";
    boClient->send("board");
    EXPECT_EQ(boClient->expect("board"), "board Chan, Bo=IN;Lee, Ann=IN") << "no broadcast: shown after a pass";

    boClient->send("pass");
    EXPECT_EQ(boClient->expect("box The status of"), "box The status of 'Lee, Ann' has changed to OUT");
    boClient->send("board");
    EXPECT_EQ(boClient->expect("board"), "board Chan, Bo=IN;Lee, Ann=OUT");
    boClient->send("pass");
    boClient->state();
    EXPECT_TRUE(boClient->unread().filter("box ").isEmpty()) << "the watch fired once";
}

} // namespace
