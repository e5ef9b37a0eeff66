#pragma once

#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/port.h"
#include "session/refreshrequest.h"
#include "support/sessionfixture.h"
#include "support/sqlitefixture.h"

#include <QString>
#include <gtest/gtest.h>

// Counts the refresh passes that the windows ask for, and runs none.
class VacationPassRecorder : public RefreshPass {
public:
    int passes = 0;
    void formRefreshAll(bool) override { ++passes; }
};

// A new shared database, connected, with the vacation system on and these people and groups, all in "All":
//   Ann Lee (full administrator), Bob Ray and Cy Fox (no administrator); the approval group "Approvers" holds Bob.
// Today is Monday 05/06/2024. Ann is the current user until a test says otherwise.
class VacationTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The current user, with that administrator level; the message recordsets are read for him.
    void become(qint32 lngUserID, qint32 intAdmin = 0);
    // A request stored as given, unread; its id.
    qint32 addRequest(qint32 from, qint32 to, const QString& dateFrom, const QString& dateTo,
                      const QString& message = QString(), qint32 setMemo = 0, const QString& memo = QString());
    // A schedule entry stored as given; its id.
    qint32 addEntry(qint32 user, const QString& from, const QString& to, qint32 setMemo = 0,
                    const QString& memo = QString(), qint32 applied = 0);
    // Rows of a query, each row's columns joined by "|", values decoded for their columns (ciphered texts with
    // the code given).
    QStringList rows(const QString& sql, qint32 lngCode = -1) const;
    qint32 count(const QString& table) const;
    QString statusOf(qint32 user) const;

    qint32 ann = 0, bob = 0, cy = 0;
    qint32 approvers = 0;

    SessionGuard session;
    TempDatabase db;
    BoxRecorder boxes;
    FixedClock clock{QDateTime(QDate(2024, 5, 6), QTime(10, 0))};
    VacationPassRecorder pass;

private:
    ScopedOverride<BoxService> m_boxes{setBoxService, &boxes};
    ScopedOverride<Clock> m_clock{setClock, &clock};
    ScopedOverride<RefreshPass> m_pass{setRefreshPass, &pass};
};
