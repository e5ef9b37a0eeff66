/*
 * Tests trapped, which runs a callable and passes its value through on success. If the callable
 * throws anything, trapped returns the given failure value and traces "<name> failed: <cause>". A
 * standard exception gives its message, a DbError gives its code, four spaces and its message, and
 * anything else gives "unknown failure". Quoted values in a traced message are replaced by '***',
 * while a quoted file path is kept. With debug off nothing is traced. traceFailure traces the
 * exception being handled from inside a hand-written catch block.
 */
#include "platform/dberror.h"
#include "session/classMyPreferences.h"
#include "support/tracerecorder.h"
#include "util/trap.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

struct FailureCase {
    const char* name;
    std::function<void()> fail;
    QString traced;
};

TEST(Trap, GivesTheFailureValueAndTracesTheCause) {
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
        TraceRecorder trace;
        // The 7 is never reached, so a result of -1 shows the failure value was returned.
        const qint32 result = trapped("countNotes", -1, [&]() -> qint32 {
            c.fail();
            return 7;
        });
        EXPECT_EQ(result, -1);
        EXPECT_EQ(trace.texts, QStringList(c.traced));
    }
}

TEST(Trap, DebugModeOffGivesTheFailureValueAndWritesNothing) {
    TraceRecorder trace;
    gobjMyPreferences.mbEnableDebug = false;
    EXPECT_EQ(trapped("getUserName", QStringLiteral("<UNKOWN>"),
                      []() -> QString { throw std::runtime_error("no such table: E"); }),
              QStringLiteral("<UNKOWN>"));
    // The void form also absorbs a thrown int.
    trapped("saveProfile", [] { throw 1; });
    EXPECT_TRUE(trace.texts.isEmpty());
}

TEST(Trap, SuccessPassesTheValueThroughUntraced) {
    TraceRecorder trace;
    EXPECT_EQ(trapped("getUserName", QString(), [] { return QStringLiteral("Ann Lee"); }), QStringLiteral("Ann Lee"));
    // Here false is the failure value, so the true that comes back can only come from the
    // callable.
    EXPECT_TRUE(trapped("executeSQL", false, [] { return true; }));
    int ran = 0;
    trapped("saveProfile", [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(trace.texts.isEmpty());
}

TEST(Trap, VoidFormTracesAndGoesOn) {
    TraceRecorder trace;
    int before = 0;
    trapped("setGlobalRecordsets", [&] {
        ++before;
        // The void form records the exception's message and returns normally, so the test carries
        // on after the call.
        throw std::out_of_range("subscript out of range");
    });
    EXPECT_EQ(before, 1);
    EXPECT_EQ(trace.texts, QStringList("setGlobalRecordsets failed: subscript out of range"));
}

TEST(Trap, HandWrittenCatchTracesTheFailureInFlight) {
    TraceRecorder trace;
    try {
        throw std::runtime_error("busy");
    } catch (...) {
        traceFailure("runInTransaction");
    }
    EXPECT_EQ(trace.texts, QStringList("runInTransaction failed: busy"));
}

} // namespace
