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
class RefreshRecorder : public RefreshPass {
public:
    int passes = 0;
    void formRefreshAll(bool) override { ++passes; }
};

// A new shared database, connected, with the bulletin board on, no post, and these people and groups:
//   Ann Lee (full administrator), Bob Ray (partial administrator), Cy Fox (no administrator), all in "All";
//   the global group "Sales" with Bob and Ann as members; Cy's own group, also named "Sales", with Cy in it.
// Today is Monday 05/06/2024. Ann is the current user until a test says otherwise.
class BulletinTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The current user, with that administrator level.
    void become(qint32 lngUserID, qint32 intAdmin);
    // A post stored as it is given; its id.
    qint32 addPost(qint32 creator, qint32 group, const QString& from, const QString& until,
                   const QString& subject = QStringLiteral("Subject"), const QString& message = QString(),
                   const QString& created = QStringLiteral("05/01/2024 09:00:00 AM"));
    // A day counted from today, "mm/dd/yyyy".
    static QString day(int offset);
    // One column of a post as stored, decoded.
    QString stored(qint32 post, const char* column) const;
    qint32 postCount() const;

    static constexpr qint32 kAll = 1; // the seeded group "All"
    qint32 ann = 0, bob = 0, cy = 0;
    qint32 sales = 0;  // the global group
    qint32 cysOwn = 0; // Cy's own group of the same name

    SessionGuard session;
    TempDatabase db;
    BoxRecorder boxes;
    FixedClock clock{QDateTime(QDate(2024, 5, 6), QTime(10, 0))};
    RefreshRecorder pass;

private:
    ScopedOverride<BoxService> m_boxes{setBoxService, &boxes};
    ScopedOverride<Clock> m_clock{setClock, &clock};
    ScopedOverride<RefreshPass> m_pass{setRefreshPass, &pass};
};
