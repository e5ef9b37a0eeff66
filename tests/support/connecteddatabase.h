#pragma once

#include "platform/boxes.h"
#include "platform/clock.h"
#include "support/builtdatabase.h"
#include "support/sessionfixture.h"
#include "support/tracerecorder.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// A workstation online on a shared database built as a new one is (the real column widths), in debug mode with
// the trace recorded, boxes recorded and a set clock. Users go in through the record procedures.
class ConnectedDatabase : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A member of "All" with an administrator level (0 none, 1 partial, 2 full); the shared recordsets are
    // reopened. The new id.
    qint32 addUser(const QString& first, const QString& last, qint32 admin = 0);
    // Signs a user in on this workstation: name, id and administrator level (0 none, 1 partial, 2 full).
    void logIn(qint32 id, const QString& name, qint32 admin = 0);
    // Reopens every shared recordset, the message ones for the current user.
    void requery();
    // Runs Jet-dialect statements past the runners (nothing traced); each must succeed.
    void execute(const QStringList& statements);
    // A column of a user's row, decoded as the program reads it.
    QString userColumn(qint32 id, const QString& column);
    // The first cell of a query, as stored.
    QString cell(const QString& query) const { return db.cell(query); }
    // The statements traced since the last call.
    QStringList takeStatements();
    // The trace entries since the last call that are no statements.
    QStringList takeTraceLines();

    SessionGuard session;
    BuiltDatabase db;
    BoxRecorder boxes;
    FixedClock clock{QDateTime(QDate(2024, 3, 4), QTime(9, 5, 31))};
    TraceRecorder trace;

private:
    qsizetype m_statementsSeen = 0;
    qsizetype m_linesSeen = 0;
    QStringList take(bool statements, qsizetype& seen);
};
