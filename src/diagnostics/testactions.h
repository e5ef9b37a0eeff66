#pragma once

#include "diagnostics/testmodule.h"

#include <QString>

// The test module's pickers: a random row of a shared recordset, as its last requery left it, read on a clone
// so the shared cursor stays where it is. The key of that row; -1 for an empty recordset and on any failure.
qint32 getRandomUserID();  // a user: a row of group "All"
qint32 getRandomNoteID();  // one of the current user's notes
qint32 getRandomPMID();    // one of the current user's phone messages
qint32 getRandomVRID();    // a vacation request to the current user
qint32 getRandomHSID();    // a holiday
qint32 getRandomVSID();    // a vacation schedule
qint32 getRandomBBSID();   // a bulletin post
qint32 getRandomGroupID(); // a group

// A date window of the actions that post dates: wholly past, spanning today or wholly future, drawn 1:2:1.
struct DateWindow {
    QString strStart;
    QString strEnd;
};
DateWindow randomDateWindow();

// The actions as the program runs them: the record senders and procedures, the group procedures, the status
// actions with their activity-log entries and the main window's refresh pass. The open actions go through the
// received-message windows and close what they opened. A service that reports a failure makes the action
// Failed; an action without a row to act on is Skipped.
class StandardTestActions : public TestModuleActions {
public:
    ActionOutcome run(int intIndex) override;
};

// The status change of actions 1 and 2: one of nine status and memo actions drawn, logged, then a refresh pass.
ActionOutcome changeRandomStatus(const QString& strUser);
