/*
 * Tests menuStates and menuRuleChanges, which turn a MenuRuleState into the enabled, visible and
 * caption state of named menu entries. Each Row starts from everythingOn, applies its one change
 * and checks only the entries it lists, so a row pins down the effect of that change alone.
 * Entries a row does not list are not checked. The second test asks each MenuRule for its changes
 * and checks that every name it produces is an entry of mainMenus.
 */
#include "startup/menurules.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A connected full administrator with every switch on: the state the rows below start from.
MenuRuleState everythingOn() {
    MenuRuleState s;
    s.connected = true;
    s.enableNotes = s.enablePhoneMessages = s.enableChat = s.allowDefaultUserChange = true;
    s.vacationApprovalRequired = s.enableVacationSystem = s.notifications = s.bulletinBoard = true;
    s.sendEmailToEnabled = true;
    s.defaultUser = QStringLiteral("Ann Lee");
    // A user ID of -1 stands for "<NO USER>", so any non-negative ID keeps the user-only entries
    // available.
    s.userID = 7;
    // 2 is a full administrator; rows below use 1 for a partial administrator and 0 for none.
    s.adminLevel = 2;
    s.debugMode = true;
    return s;
}

// visible defaults to true, so most rows give only a name and an enabled state.
struct Expect {
    const char* name;
    bool enabled;
    bool visible = true;
};

struct Row {
    const char* what;
    std::function<void(MenuRuleState&)> change;
    std::vector<Expect> expected;
    // Captions default to none, so a row checks captions only where it lists them.
    std::vector<std::pair<const char*, const char*>> captions = {};
};

} // namespace

TEST(MenuRules, TheStateDecidesEveryEntry) {
    const Row rows[] = {
        {"online, everything on",
         [](MenuRuleState&) {},
         {{"mnuConnect", true, false},
          {"mnuDisconnect", true},
          {"mnuAdminControls", true},
          {"mnuDebug", true},
          {"mnuBBSPost", true},
          {"mnuSTPBBSPost", true},
          {"mnuChangeDefaultUser", true},
          {"mnuSTPIn", true},
          {"mnuIn", true},
          {"mnuGlobalMemos", false, false},
          {"mnuDesktopReminder", false, false},
          {"mnuSTPDesktopReminder", false, false},
          {"mnuChat", true, false}},
         {{"mnuVacationRequest", "Send Vacation &Request..."},
          {"mnuControlsFor", "Controls For: Ann Lee"},
          {"mnuSTPControlsFor", "Controls For: Ann Lee"}}},
        {"offline",
         [](MenuRuleState& s) { s.connected = false; },
         {{"mnuConnect", true},
          {"mnuDisconnect", true, false},
          {"mnuEdit", false},
          {"mnuView", false},
          {"mnuAction", false},
          {"mnuAdminControls", false},
          {"mnuDebug", false},
          {"mnuExitBypass", false},
          {"mnuExit", true},
          {"mnuPreferences", true},
          {"mnuWindow", true},
          {"mnuWindowClose", true},
          {"mnuHelp", true},
          {"mnuSTPIn", false},
          {"mnuSTPNote", false},
          {"mnuSTPExitBypass", false},
          {"mnuSTPRestore", true},
          {"mnuSTPExit", true}}},
        {"partial administrator, posting for administrators",
         [](MenuRuleState& s) {
             // With bulletin permission 1, posting is open to partial administrators, so both post
             // entries stay enabled.
             s.adminLevel = 1;
             s.bulletinPermissions = 1;
         },
         {{"mnuAdminControls", false}, {"mnuBBSPost", true}, {"mnuSTPBBSPost", true}}},
        {"partial administrator, posting for full administrators",
         [](MenuRuleState& s) {
             // With bulletin permission 2, only full administrators may post, yet the bulletin
             // manager stays enabled.
             s.adminLevel = 1;
             s.bulletinPermissions = 2;
         },
         {{"mnuAdminControls", false}, {"mnuBBSPost", false}, {"mnuSTPBBSPost", false}, {"mnuBBSManager", true}}},
        {"\"<NO USER>\"",
         [](MenuRuleState& s) { s.userID = -1; },
         {{"mnuLocalGroupControls", false},
          {"mnuViewMessages", false},
          {"mnuIn", false},
          {"mnu1hour", false},
          {"mnuClearMemo", false},
          {"mnuOpenNewMessages", false},
          {"mnuBBSPost", false},
          {"mnuNote", false},
          {"mnuPhoneMessage", false},
          {"mnuVacationRequest", false},
          {"mnuSTPIn", false},
          {"mnuSTPClearMemo", false},
          {"mnuSTPOpenNewMessages", false},
          {"mnuSTPNote", false},
          {"mnuSTPVacationRequest", false},
          {"mnuPUNote", false},
          {"mnuPUPhone", false},
          {"mnuPUSendEmailTo", false},
          {"mnuSetNotification2", true},
          {"mnuTable", true}}},
        {"started with -NoUser", [](MenuRuleState& s) { s.noUserSwitch = true; }, {{"mnuChangeDefaultUser", false}}},
        {"default-user change not allowed",
         [](MenuRuleState& s) { s.allowDefaultUserChange = false; },
         {{"mnuChangeDefaultUser", false}}},
        {"vacation approval off",
         [](MenuRuleState& s) { s.vacationApprovalRequired = false; },
         {{"mnuVacationRequest", true}},
         {{"mnuVacationRequest", "Add Vacation To &Calendar..."},
          {"mnuSTPVacationRequest", "Add Vacation To &Calendar..."}}},
        {"vacation system off",
         [](MenuRuleState& s) { s.enableVacationSystem = false; },
         {{"mnuVacationCalendar", false},
          {"mnuVacationManager", false},
          {"mnuVacationRequest", false},
          {"mnuSTPVacationRequest", false},
          {"mnuVacation", true}}},
        {"bulletin board off",
         [](MenuRuleState& s) { s.bulletinBoard = false; },
         {{"mnuBulletinBoard", false}, {"mnuBBSManager", false}, {"mnuBBSPost", false}, {"mnuSTPBBSPost", false}}},
        {"notes, phone messages and notifications off",
         [](MenuRuleState& s) { s.enableNotes = s.enablePhoneMessages = s.notifications = false; },
         {{"mnuNote", false},
          {"mnuSTPNote", false},
          {"mnuPUNote", false},
          {"mnuPhoneMessage", false},
          {"mnuPUPhone", false},
          {"mnuSetNotification", false},
          {"mnuSetNotification2", false},
          {"mnuSTPNotification", false}}},
        {"debug mode off", [](MenuRuleState& s) { s.debugMode = false; }, {{"mnuDebug", true, false}}},
        {"desktop reminders on, still hidden",
         [](MenuRuleState& s) { s.desktopReminders = true; },
         {{"mnuDesktopReminder", true, false}, {"mnuSTPDesktopReminder", true, false}}},
        {"pop-up on a colleague, no administrator",
         [](MenuRuleState& s) {
             // With no administrator rights on a colleague's row, status entries are disabled.
             // Notes and e-mail stay enabled because the colleague has an address.
             s.adminLevel = 0;
             s.popUpTarget = QStringLiteral("Bo Chan");
             s.popUpTargetHasEmail = true;
         },
         {{"mnuPUIn", false},
          {"mnuPUClearMemo", false},
          {"mnuPUIn60", false},
          {"mnuPUNote", true},
          {"mnuPUSendEmailTo", true}},
         {{"mnuPUControlsFor", "Controls For: Bo Chan"}}},
        {"pop-up on the own row, no administrator, no address",
         [](MenuRuleState& s) {
             // On the user's own row, status entries stay enabled without administrator rights;
             // with no address, e-mail is disabled.
             s.adminLevel = 0;
             s.popUpTarget = QStringLiteral("Ann Lee");
         },
         {{"mnuPUIn", true}, {"mnuPUSetMemo", true}, {"mnuPUSendEmailTo", false}}},
        {"pop-up on a colleague, partial administrator, e-mail switched off",
         [](MenuRuleState& s) {
             // A partial administrator may set a colleague's status, but the e-mail switch
             // disables Send E-mail even though the colleague has an address.
             s.adminLevel = 1;
             s.popUpTarget = QStringLiteral("Bo Chan");
             s.popUpTargetHasEmail = true;
             s.sendEmailToEnabled = false;
         },
         {{"mnuPUIn", true}, {"mnuPUVacation", true}, {"mnuPUSendEmailTo", false}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row starts from a fresh state, so changes from earlier rows never add up.
        MenuRuleState state = everythingOn();
        row.change(state);
        const QHash<QString, MenuItemState> states = menuStates(state);
        for (const Expect& e : row.expected) {
            // The presence check stops the row before a missing entry would be read as a default
            // MenuItemState.
            ASSERT_TRUE(states.contains(e.name)) << e.name;
            EXPECT_EQ(states[e.name].enabled, e.enabled) << e.name;
            EXPECT_EQ(states[e.name].visible, e.visible) << e.name;
        }
        // A const QHash lookup of a missing name yields an empty caption, which then fails the
        // comparison.
        for (const auto& [name, caption] : row.captions)
            EXPECT_EQ(states[name].caption, QString::fromUtf8(caption)) << name;
    }
}

TEST(MenuRules, EveryRuleNamesOnlyEntriesOfTheMenus) {
    MenuRuleState state = everythingOn();
    // A pop-up target is set so the UserPopUp rule has a row to act on.
    state.popUpTarget = QStringLiteral("Bo Chan");
    const QStringList known = mainMenus().names();
    // All seven rules are run against the same state, and every change they return must name a
    // known menu entry.
    for (MenuRule rule : {MenuRule::WindowLoad, MenuRule::Connected, MenuRule::Offline, MenuRule::Settings,
                          MenuRule::Login, MenuRule::Preferences, MenuRule::UserPopUp})
        for (const MenuChange& change : menuRuleChanges(rule, state))
            EXPECT_TRUE(known.contains(change.name)) << change.name.toStdString();
}
