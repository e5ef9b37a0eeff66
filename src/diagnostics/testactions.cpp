/*
 * Builds the test module's random actions. Pickers draw a random key from a clone of a shared
 * recordset. Small builders draw random arguments and call the posting, group, holiday, schedule
 * and status services, then turn each boolean or PostOutcome into Done or Failed.
 * StandardTestActions::run maps an action index to one of these, and an action whose picker found
 * no row gives Skipped. Status changes also write an activity-log entry with a code for each
 * action, then run a refresh pass.
 */
#include "diagnostics/testactions.h"

#include "admin/groups.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/modBrevantixGets.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "mainwindow/activitylog.h"
#include "mainwindow/neighbours.h"
#include "mainwindow/refreshpass.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "platform/forms.h"
#include "posting/postboard.h"
#include "posting/postnotes.h"
#include "posting/postphone.h"
#include "posting/postvacation.h"
#include "session/classMyPreferences.h"
#include "status/statusactions.h"
#include "util/randomutil.h"
#include "util/trap.h"

#include <QSet>

namespace {

// Returned by the pickers when there is no row; the actions treat any key of 0 or less as Skipped.
constexpr qint32 kNoRecord = -1;
// The key of group "All", which the membership and group-delete actions leave alone.
constexpr qint32 kGroupAll = 1;

qint32 randomInt(qint32 low, qint32 high) {
    return qint32(randomInRange(low, high));
}

// A random row's key of a clone of the shared recordset, filtered when a filter is given.
qint32 randomKey(const Recordset& shared, const classTableFields& key, const QString& strFilter = QString()) {
    // If anything in the lambda throws, trapped returns kNoRecord.
    return trapped("getRandomID", kNoRecord, [&] {
        // The clone takes the filter and the cursor moves, so the shared recordset's position and
        // filter stay untouched.
        Recordset rs = shared.clone();
        if (!strFilter.isEmpty())
            rs.setFilter(strFilter);
        if (rs.eof() || rs.recordCount() < 1)
            return kNoRecord;
        // k runs from 1 to recordCount, and the move starts from the first row: with 5 rows, k = 5
        // moves 4 rows on, to the last one.
        const qint32 k = randomInt(1, rs.recordCount());
        rs.moveFirst();
        rs.move(k - 1);
        // A key that does not read as a number gives no value, and so kNoRecord.
        const std::optional<qint32> id = decodeField(rs, key).toInt32();
        return id.value_or(kNoRecord);
    });
}

ActionOutcome outcome(bool bolDone) {
    return bolDone ? ActionOutcome::Done : ActionOutcome::Failed;
}

ActionOutcome outcome(const PostOutcome& posted) {
    // Only a stored post counts as Done.
    return outcome(posted.stored());
}

// Opens a stored message in a received-message window and closes whatever window that opened again.
ActionOutcome openAndClose(qint32 id, void (ReceivedMessages::*open)(qint32)) {
    if (id <= 0)
        return ActionOutcome::Skipped;
    // Forms loaded before the call are remembered. Any form loaded afterwards that is not among
    // them was opened by the call and is closed, while forms that were already open stay open.
    const QList<Form*> before = forms::loaded();
    (receivedMessages().*open)(id);
    const QSet<Form*> old(before.cbegin(), before.cend());
    for (Form* form : forms::loaded())
        if (!old.contains(form))
            form->formClose();
    return ActionOutcome::Done;
}

// A back-at time that many minutes from now.
QString backAt(qint32 minutes) {
    // Minutes are widened to 64 bits before the multiplication; 15 gives 900 seconds from now.
    return datetext::shortTime(now().addSecs(qint64(minutes) * 60).time());
}

// Arguments are drawn in their order, so that a seed gives the same run everywhere.
ActionOutcome sendRandomNote() {
    const QString to = QString::number(getRandomUserID());
    const QString subject = randomString(10, 100);
    return outcome(sendNote(to, subject, randomString(10, 200)));
}

ActionOutcome sendRandomVacationRequest() {
    // The window is drawn first, then the recipient, then the texts, following the order rule
    // above.
    const DateWindow window = randomDateWindow();
    const qint32 to = getRandomUserID();
    const QString message = randomString(10, 100);
    return outcome(sendVacationRequest(to, window.strStart, window.strEnd, message, 0, randomString(25, 200)));
}

ActionOutcome sendRandomPhoneMessage() {
    PhoneMessage message;
    message.lngForUserID = getRandomUserID();
    message.strFromLine1 = randomString(5, 25);
    message.strFromLine2 = randomString(5, 15);
    message.strCalledAt = datetext::dateTime(now());
    message.strPhone = randomString(10, 10);
    message.strMobile = randomString(10, 10);
    message.strFax = randomString(10, 10);
    message.strMessage = randomString(25, 200);
    message.strExtension = randomString(1, 5);
    // Each check box is set to 0 or 1.
    for (qint32& check : message.lngChecks)
        check = randomInt(0, 1);
    return outcome(sendPhoneMessage(message));
}

ActionOutcome deleteRandom(qint32 id, bool (*remove)(qint32)) {
    if (id <= 0)
        return ActionOutcome::Skipped;
    return outcome(remove(id));
}

ActionOutcome postRandomBulletin() {
    const DateWindow window = randomDateWindow();
    const qint32 group = getRandomGroupID();
    const QString subject = randomString(10, 50);
    return outcome(postBulletin(window.strStart, window.strEnd, group, subject, randomString(15, 150)));
}

// Group 1 is "All": no action adds to it, takes from it or deletes it.
ActionOutcome changeMembership(bool bolAdd) {
    const qint32 g = getRandomGroupID();
    // g < 0 means no group row was found; group 1 is "All".
    if (g < 0 || g == kGroupAll)
        return ActionOutcome::Skipped;
    const qint32 user = getRandomUserID();
    return outcome(bolAdd ? addGroupMember(user, g) : deleteGroupMember(user, g));
}

ActionOutcome deleteRandomGroup(bool bolGlobal) {
    const qint32 g = getRandomGroupID();
    if (g < 0 || g == kGroupAll)
        return ActionOutcome::Skipped;
    // A group counts as global when its owner is kGlobalGroupOwner. A draw of the wrong kind gives
    // Skipped rather than a second draw.
    const bool global = getGroupOwnerID(getGroupName(g)) == kGlobalGroupOwner;
    if (global != bolGlobal)
        return ActionOutcome::Skipped;
    return outcome(deleteGroup(g));
}

ActionOutcome addRandomHoliday() {
    // One drawn date serves as both the first and the last day of the holiday.
    const QString day = randomDate(-250, 250);
    return outcome(addHoliday(day, day, randomString(5, 20)));
}

ActionOutcome addRandomSchedule() {
    const DateWindow window = randomDateWindow();
    const qint32 user = getRandomUserID();
    // 0 or 1, passed on as the memo flag.
    const qint32 setMemo = randomInt(0, 1);
    return outcome(addVacationSchedule(user, window.strEnd, window.strStart, setMemo, randomString(10, 50), 0));
}

} // namespace

qint32 getRandomUserID() {
    // The filter is built in its own trap. If building it fails, the filter is empty, so randomKey
    // samples the whole recordset without filtering it.
    return randomKey(grsUsersByGroup, fieldE3,
                     trapped("getRandomUserID", QString(), [] { return filterText(fieldG2, QStringLiteral("All")); }));
}
qint32 getRandomNoteID() {
    return randomKey(grsNotes, fieldN3);
}
qint32 getRandomPMID() {
    return randomKey(grsPhoneMessages, fieldP16);
}
qint32 getRandomVRID() {
    return randomKey(grsVacationRequests, fieldV3);
}
qint32 getRandomHSID() {
    return randomKey(grsHolidays, fieldH2);
}
qint32 getRandomVSID() {
    return randomKey(grsVacationSchedules, fieldW2);
}
qint32 getRandomBBSID() {
    return randomKey(grsBulletinBoard, fieldB1);
}
qint32 getRandomGroupID() {
    return randomKey(grsGroupNames, fieldG1);
}

DateWindow randomDateWindow() {
    // Case 1 draws both dates from before today and case 3 both from after it. In each case the
    // start is drawn before the end, so a seed repeats the same run.
    switch (randomInt(1, 3)) {
    case 1: {
        QString start = randomDate(-100, -51);
        return {start, randomDate(-49, -5)};
    }
    case 2: {
        QString start = randomDate(-49, -55);
        return {start, randomDate(5, 49)};
    }
    default: {
        QString start = randomDate(5, 49);
        return {start, randomDate(51, 100)};
    }
    }
}

ActionOutcome changeRandomStatus(const QString& strUser) {
    bool done = false;
    qint32 code = 0;
    QString text;
    // Each case sets the log code for its action. Only the memo update sets a text; every other
    // case logs an empty one.
    switch (randomInt(1, 9)) {
    case 1:
        done = actionIn(strUser), code = 1;
        break;
    case 2:
        done = actionOut(strUser), code = 3;
        break;
    case 3:
        done = actionDND(strUser), code = 5;
        break;
    case 4:
        done = actionVACA(strUser, QString()), code = 7;
        break;
    case 5:
        done = actionBackAt(strUser, backAt(15)), code = 8;
        break;
    case 6:
        done = actionBackAt(strUser, backAt(60)), code = 12;
        break;
    case 7:
        done = actionBackAt(strUser, backAt(30)), code = 10;
        break;
    case 8:
        done = actionClearMemo(strUser), code = 21;
        break;
    default:
        text = randomString(10, 40);
        done = actionUpdateMemo(strUser, text), code = 20;
        break;
    }
    // The log entry and the refresh pass happen whether or not the action succeeded.
    writeLogFile(code, strUser, text);
    formRefreshAll(false);
    return outcome(done);
}

// Each index matches the caption at the same index in testmodule's caption table.
ActionOutcome StandardTestActions::run(int intIndex) {
    switch (intIndex) {
    case 0:
        formRefreshAll(false);
        return ActionOutcome::Done;
    case 1:
        return changeRandomStatus(gobjMyPreferences.strDefaultUser);
    case 2:
        return changeRandomStatus(getUserName(getRandomUserID()));
    case 3:
        return sendRandomNote();
    case 4:
        return sendRandomVacationRequest();
    case 5:
        return sendRandomPhoneMessage();
    case 6:
        return openAndClose(getRandomNoteID(), &ReceivedMessages::openNote);
    case 7:
        return openAndClose(getRandomVRID(), &ReceivedMessages::openVR);
    case 8:
        return openAndClose(getRandomPMID(), &ReceivedMessages::openPM);
    case 9:
        return deleteRandom(getRandomVRID(), deleteVacationRequest);
    case 10:
        return deleteRandom(getRandomNoteID(), deleteNote);
    case 11:
        return deleteRandom(getRandomPMID(), deletePhoneMessage);
    case 12:
        return postRandomBulletin();
    case 13:
        return deleteRandom(getRandomBBSID(), deleteBulletinPost);
    case 14:
        return changeMembership(true);
    case 15:
        return changeMembership(false);
    case 16: {
        // The name is drawn before the owner, so a seed gives the same order of draws.
        const QString name = randomString(5, 20);
        return outcome(addGroup(name, getRandomUserID()));
    }
    case 17:
        return deleteRandomGroup(false);
    case 18:
        // A group owned by kGlobalGroupOwner is the kind that deleteRandomGroup(true) picks out as
        // global.
        return outcome(addGroup(randomString(5, 20), kGlobalGroupOwner));
    case 19:
        return deleteRandomGroup(true);
    case 20:
        return addRandomHoliday();
    case 21:
        return deleteRandom(getRandomHSID(), deleteHoliday);
    case 23:
        return addRandomSchedule();
    case 24:
        return deleteRandom(getRandomVSID(), deleteVacationSchedule);
    default: // 22 "Holiday Edit" and 25 "Edit VS" do nothing
        return ActionOutcome::Skipped;
    }
}
