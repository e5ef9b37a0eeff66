#include "platform/clock.h"
#include "platform/dberror.h"
#include "platform/environment.h"
#include "session/classMyPreferences.h"
#include "util/debuglog.h"
#include "util/trap.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class TrapTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        setProgramFolder(dir.path());
        setClock(&clock);
        gobjMyPreferences.mbEnableDebug = true;
    }
    void TearDown() override {
        gobjMyPreferences.mbEnableDebug = false;
        setClock(nullptr);
        setProgramFolder(QString());
    }
    QString trace() const {
        QFile f(debugLogPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir dir;
    FixedClock clock{QDateTime(QDate(2004, 3, 7), QTime(14, 5, 9))};
};

struct FailureCase {
    const char* name;
    std::function<void()> fail;
    QString entry; // the whole trace after one trapped failure
};

TEST_F(TrapTest, GivesTheFailureValueAndTracesTheCause) {
    const FailureCase cases[] = {
        {"standard", [] { throw std::runtime_error("disk gone"); }, "countNotes failed: disk gone"},
        {"database", [] { throw DbError(2067, QStringLiteral("UNIQUE constraint failed: G.G2")); },
         "countNotes failed: 2067    UNIQUE constraint failed: G.G2"},
        {"anything else", [] { throw 42; }, "countNotes failed: unknown failure"},
        {"statement",
         [] { throw DbError(1, QStringLiteral("near INSERT INTO E (E2, E15) VALUES ('Ann', 'hunter2')")); },
         "countNotes failed: 1    near INSERT INTO E (E2, E15) VALUES ('***', '***')"},
        {"compared value", [] { throw std::runtime_error("no row where E15 = 'hunter2' AND E3 = 4"); },
         "countNotes failed: no row where E15 = '***' AND E3 = 4"},
        {"path kept", [] { throw DbError(14, QStringLiteral("Could not find file '/x/Brevantix.dat'.")); },
         "countNotes failed: 14    Could not find file '/x/Brevantix.dat'."},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(debugLogPath());
        const qint32 result = trapped("countNotes", -1, [&]() -> qint32 {
            c.fail();
            return 7;
        });
        EXPECT_EQ(result, -1);
        EXPECT_EQ(trace(), "03/07/2004 02:05:09 PM: " + c.entry + "\n\n");
    }
}

TEST_F(TrapTest, DebugModeOffGivesTheFailureValueAndWritesNothing) {
    gobjMyPreferences.mbEnableDebug = false;
    EXPECT_EQ(trapped("getUserName", QStringLiteral("<UNKOWN>"),
                      []() -> QString { throw std::runtime_error("no such table: E"); }),
              QStringLiteral("<UNKOWN>"));
    trapped("saveProfile", [] { throw 1; });
    EXPECT_FALSE(QFile::exists(debugLogPath()));
}

TEST_F(TrapTest, SuccessPassesTheValueThroughUntraced) {
    EXPECT_EQ(trapped("getUserName", QString(), [] { return QStringLiteral("Ann Lee"); }), QStringLiteral("Ann Lee"));
    EXPECT_TRUE(trapped("executeSQL", false, [] { return true; }));
    int ran = 0;
    trapped("saveProfile", [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(QFile::exists(debugLogPath()));
}

TEST_F(TrapTest, VoidFormTracesAndGoesOn) {
    int before = 0;
    trapped("setGlobalRecordsets", [&] {
        ++before;
        throw std::out_of_range("subscript out of range");
    });
    EXPECT_EQ(before, 1);
    EXPECT_EQ(trace(), "03/07/2004 02:05:09 PM: setGlobalRecordsets failed: subscript out of range\n\n");
}

TEST_F(TrapTest, HandWrittenCatchTracesTheFailureInFlight) {
    try {
        throw std::runtime_error("busy");
    } catch (...) {
        traceFailure("runInTransaction");
    }
    EXPECT_EQ(trace(), "03/07/2004 02:05:09 PM: runInTransaction failed: busy\n\n");
}

} // namespace
