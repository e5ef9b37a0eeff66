#pragma once

#include "platform/port.h"
#include "session/refreshrequest.h"
#include "support/connecteddatabase.h"

#include <QString>
#include <functional>

// Runs what a test gives it for each refresh pass the windows ask for, and counts them.
class NotePassRecorder : public RefreshPass {
public:
    int passes = 0;
    std::function<void()> onPass;
    void formRefreshAll(bool) override {
        ++passes;
        if (onPass)
            onPass();
    }
};

// A database with notes and phone messages switched on and these people and groups, names shown "First Last":
//   Ann Lee (the current user), Bob Ray, Cy Fox, and a second "Bob Ray" (bob2), all in "All";
//   the global group "Sales" with Bob and Cy; Cy's own group "Sales" with bob2; Ann's own group "Team" with Cy.
class NoteWindowsFixture : public ConnectedDatabase {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window of that class among the loaded ones, the newest; nullptr without one.
    template <class T> static T* loadedWindow();
    // The number of loaded windows of a class name.
    static int loadedCount(const char* className);

    qint32 count(const QString& table) const;
    // Every insert into the table fails from now on, or again succeeds.
    void refuseInserts(const QString& table) const;
    void allowInserts(const QString& table) const;
    // A note or phone message stored for the recipient as the posting layer would store it; its id.
    qint32 storeNote(qint32 from, qint32 to, const QString& subject, const QString& message, qint32 read = 0);
    // The column of the newest row of a table, decoded for its field, enciphered columns under the row's
    // recipient.
    QString newest(const QString& table, const QString& column) const;

    qint32 ann = 0, bob = 0, cy = 0, bob2 = 0;
    qint32 sales = 0, cysSales = 0, annsTeam = 0;
    NotePassRecorder pass;

private:
    ScopedOverride<RefreshPass> m_pass{setRefreshPass, &pass};
};

#include "platform/forms.h"

template <class T> T* NoteWindowsFixture::loadedWindow() {
    T* found = nullptr;
    for (QObject* object : forms::loadedObjects())
        if (auto* window = qobject_cast<T*>(object))
            found = window;
    return found;
}
