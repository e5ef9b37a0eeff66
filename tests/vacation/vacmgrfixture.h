#pragma once

#include "mainwindow/neighbours.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/port.h"
#include "session/refreshrequest.h"
#include "support/sessionfixture.h"
#include "support/sqlitefixture.h"
#include "vacation/widgets/entryeditor.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// Counts what the vacation windows ask of the main window and the entry editor, and runs none of it.
class VacmgrRecorder : public RefreshPass, public PassJobs, public VacationEntryEditor {
public:
    int passes = 0;
    int autoUpdates = 0;
    QStringList added;               // the users given to the editor's Add
    QList<qint32> edited;            // the entries given to its Edit
    std::function<void()> whileOpen; // runs while the editor is "open"
    void formRefreshAll(bool) override { ++passes; }
    bool checkAutoUpdateVacation() override {
        ++autoUpdates;
        return true;
    }
    void formOpenAdd(const QString& user, QWidget*) override {
        added << user;
        if (whileOpen)
            whileOpen();
    }
    void formOpenEdit(qint32 id, QWidget*) override {
        edited << id;
        if (whileOpen)
            whileOpen();
    }
};

// A new shared database, connected, with the vacation system on and these people and groups:
//   Ann Lee (full administrator), Bob Ray (partial administrator), Cy Fox (none) and a second "Cy Fox" (none),
//   all in "All"; the global group "Sales" with Bob and Ann; Cy's own group, also named "Sales", with Cy; Ann's
//   own group "Mine" with Cy.
// Today is Thursday 01/09/2025. Ann is the current user, names "Last, First".
class VacmgrTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void become(qint32 lngUserID, qint32 intAdmin);
    // A schedule entry stored as given; its id.
    qint32 addEntry(qint32 user, const QString& from, const QString& to, qint32 approver = 0);
    // A holiday stored as given; its id.
    qint32 addStoredHoliday(const QString& name, const QString& from, const QString& to);
    // One column of a row as stored, decoded: table W by W2 or H by H2.
    QString storedW(qint32 id, const char* column) const;
    QString storedH(qint32 id, const char* column) const;
    qint32 count(const char* table) const;

    static constexpr qint32 kAll = 1; // the seeded group "All"
    qint32 ann = 0, bob = 0, cy = 0, cy2 = 0;
    qint32 sales = 0, cysOwn = 0, annsOwn = 0;

    SessionGuard session;
    TempDatabase db;
    BoxRecorder boxes;
    FixedClock clock{QDateTime(QDate(2025, 1, 9), QTime(10, 0))};
    VacmgrRecorder recorder;

private:
    ScopedOverride<BoxService> m_boxes{setBoxService, &boxes};
    ScopedOverride<Clock> m_clock{setClock, &clock};
    ScopedOverride<RefreshPass> m_pass{setRefreshPass, &recorder};
    ScopedOverride<PassJobs> m_jobs{setPassJobs, &recorder};
    ScopedOverride<VacationEntryEditor> m_editor{setVacationEntryEditor, &recorder};
};
