/*
 * Drives the System Controls dialog in tests through a modal driver. Each test opens the dialog,
 * acts on its controls by object name inside the driver's callback, and checks what the dialog
 * shows, which settings columns it marks as changed, the message boxes it raised and what the
 * database then holds. The fixture and support headers supply the stored settings, the users bob
 * and ann, the recorded boxes with their queued answers, and the click and typeInto helpers.
 * Checks made after openControls returns see what the dialog wrote before it closed.
 */
#include "modaldriver.h"
#include "settingsfixture.h"
#include "support/textfit.h"

#include "admin/groups.h"
#include "admin/systemcontrols.h"
#include "admin/widgets/frmAdminControls.h"
#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "startup/loadAdminSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

namespace {

// Adds the open-and-drive helper and short lookups of child widgets by object name; only
// enabledNow reports a missing name as a test failure.
class SystemControlsWindow : public SettingsAdministrator {
protected:
    // Opens the window and plays the administrator in it; a window the action leaves open is cancelled.
    static bool openControls(const ModalDriver::Action& action) {
        // The driver runs the action when the window named frmAdminControls appears; clicking
        // cmdCancel afterwards lets systemControls return even when the action left the window
        // open.
        ModalDriver driver({{"frmAdminControls", [action](QWidget* w) {
                                 action(w);
                                 if (w->isVisible())
                                     click(w, "cmdCancel");
                             }}});
        // Blocks while the dialog is open; it does not open at all for a user who is refused.
        frmAdminControls::systemControls();
        // False when the dialog never came up, which the administrator test relies on.
        return driver.finished();
    }
    static QCheckBox* tick(QWidget* w, const char* name) { return w->findChild<QCheckBox*>(name); }
    static QComboBox* dropDown(QWidget* w, const char* name) { return w->findChild<QComboBox*>(name); }
    static QString textOf(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name)->text(); }
    static bool enabledNow(QWidget* w, const char* name) {
        auto* widget = w->findChild<QWidget*>(name);
        // EXPECT_NE records the failure but carries on, so the guard below keeps a missing widget
        // from being dereferenced.
        EXPECT_NE(widget, nullptr) << name;
        return widget && widget->isEnabled();
    }
    // The column names the dialog has marked as changed since it opened or was last applied or
    // reset.
    static QSet<QString> markedNow(QWidget* w) { return static_cast<frmAdminControls*>(w)->markedColumns(); }
};

TEST_F(SystemControlsWindow, OpensOnTheFirstPageShowingTheStoredSettingsWithNothingMarked) {
    EXPECT_TRUE(openControls([&](QWidget* w) {
        auto* tabs = w->findChild<QTabWidget*>("tbsAdminControls");
        // An ASSERT here returns from the action only; the driver still cancels the window.
        ASSERT_EQ(tabs->count(), 6);
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(w->windowTitle(), "System Controls");
        // Each page is made current so textsFit checks the texts as laid out on that page.
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            EXPECT_TRUE(textsFit(w)) << tabs->tabText(i).toStdString();
        }
        EXPECT_FALSE(enabledNow(w, "cmdApply"));
        EXPECT_TRUE(markedNow(w).isEmpty());
        EXPECT_EQ(textOf(w, "txtUDPPort"), "15001");
        EXPECT_EQ(dropDown(w, "cboRefreshRateMinFactor")->currentText(), "Minute(s)");
        EXPECT_EQ(dropDown(w, "cboAutoClearFactor")->count(), 4);
        EXPECT_EQ(dropDown(w, "cboPasswordSettings")->currentText(), "Unrestricted password use");
        EXPECT_EQ(dropDown(w, "cboNoUserPermission")->currentText(), "None");
        EXPECT_EQ(tick(w, "chkEnableNoUser")->text(), "Enable <NO USER> login option");
        // The stored approval group, -1, names no group: the built-in group is shown.
        EXPECT_EQ(dropDown(w, "cboVacationAprovalGroup")->currentText(), "All");
        EXPECT_EQ(dropDown(w, "cboVacationAprovalGroup")->itemText(0), "<select group>");
        auto* days = w->findChild<QListWidget*>("lstDays");
        QStringList checked;
        for (int i = 0; i < days->count(); ++i)
            if (days->item(i)->checkState() == Qt::Checked)
                checked << days->item(i)->text();
        EXPECT_EQ(checked, QStringList({"Sunday", "Saturday"}));
        EXPECT_EQ(textOf(w, "txtDBID"), gobjDBAdmin.strDatabaseID);
        EXPECT_EQ(textOf(w, "txtCurrentUserCount"), "2");
        EXPECT_FALSE(enabledNow(w, "txtDBID"));
        // isVisibleTo checks against the dialog, so these controls exist but stay hidden on their
        // pages.
        for (const char* name : {"chkEnableChat", "chkAUOOO", "txtMaxNotifications", "chkDisplayIdleTime", "cmdReset",
                                 "cmdCompactDatabase"})
            EXPECT_FALSE(w->findChild<QWidget*>(name)->isVisibleTo(w)) << name;
    }));
}

TEST_F(SystemControlsWindow, OpensOnlyForAFullAdministrator) {
    // Level 1 is refused outright.
    gobjMyPreferences.intAdmin = 1;
    EXPECT_FALSE(openControls([](QWidget*) {}));
    gobjMyPreferences.intAdmin = 2;
    // Even at level 2, changing ann's E row keeps the dialog closed, so the check does not rest on
    // intAdmin alone.
    ASSERT_TRUE(executeSQL(QString("UPDATE E SET E1 = 1 WHERE E3 = %1").arg(ann)));
    EXPECT_FALSE(openControls([](QWidget*) {}));
}

TEST_F(SystemControlsWindow, AStoredPersonalApprovalGroupIsNotOffered) {
    ASSERT_TRUE(addGroup("Mine", bob));
    ASSERT_TRUE(addGroup("Approvers", kGlobalGroupOwner));
    grsGroupNames.requery();
    const qint32 mine = ownerGroupID("Mine", bob);
    // Stores bob's personal group as the approval group; loadAdminSettings then reloads it so the
    // dialog reads it.
    ASSERT_TRUE(executeSQL("UPDATE A SET A26 = " + sqlNumber(fieldA26, mine)));
    loadAdminSettings();
    EXPECT_TRUE(openControls([](QWidget* w) {
        QComboBox* groups = dropDown(w, "cboVacationAprovalGroup");
        // A stored group that is not offered falls back to the placeholder, and Mine is absent
        // from the three entries.
        EXPECT_EQ(groups->currentText(), "<select group>");
        EXPECT_EQ(groups->count(), 3);
        EXPECT_EQ(groups->findText("Mine"), -1);
    }));
}

TEST_F(SystemControlsWindow, ParentBoxesEnableTheirDependantsAndMarkTheirColumns) {
    EXPECT_TRUE(openControls([](QWidget* w) {
        // The stored switch is on, so this click turns it off, disabling its dependants and
        // marking only its own column.
        tick(w, "chkAutoClear")->click();
        for (const char* name :
             {"txtAutoClearNumber", "cboAutoClearFactor", "txtAutoClearFrequencyNumber", "cboAutoClearFrequencyFactor"})
            EXPECT_FALSE(enabledNow(w, name)) << name;
        EXPECT_EQ(markedNow(w), QSet<QString>({"A46"}));
        EXPECT_TRUE(enabledNow(w, "cmdApply"));
        // Turning it back on marks the dependants' columns as well.
        tick(w, "chkAutoClear")->click();
        EXPECT_TRUE(enabledNow(w, "txtAutoClearNumber"));
        EXPECT_EQ(markedNow(w), QSet<QString>({"A46", "A47", "A48", "A52", "A53"}));

        // On another page.
        tick(w, "chkEnablePM")->click();
        // Ticking this switch disables the number format and marks A22 while A21 stays unmarked.
        EXPECT_FALSE(enabledNow(w, "cboNumberFormat"));
        EXPECT_FALSE(enabledNow(w, "lblNumberFormat"));
        EXPECT_TRUE(markedNow(w).contains("A22"));
        EXPECT_FALSE(markedNow(w).contains("A21"));

        // The size is marked by typing, not by its switch.
        tick(w, "chkDBSizeWarningDisplay")->click();
        EXPECT_TRUE(enabledNow(w, "txtDBSizeWarning"));
        // Only typing a size marks A67; enabling the box does not.
        EXPECT_FALSE(markedNow(w).contains("A67"));
        typeInto(w, "txtDBSizeWarning", "60000");
        EXPECT_TRUE(markedNow(w).contains("A67"));

        // The hidden maximum and static switch go with the notifications.
        tick(w, "chkEnableNotifications")->click();
        // Off and on again marks the columns of the hidden maximum and static switch along with
        // the notifications.
        tick(w, "chkEnableNotifications")->click();
        EXPECT_TRUE(markedNow(w).contains("A58"));
        EXPECT_TRUE(markedNow(w).contains("A59"));

        tick(w, "chkVacationAproval")->click();
        EXPECT_TRUE(enabledNow(w, "cboVacationAprovalGroup"));
        EXPECT_TRUE(markedNow(w).contains("A26"));
        // Turning the schedule off disables its dependants and takes A26, A13 and A28 out of the
        // marks, which at 361 held A26.
        tick(w, "chkEnableVS")->click();
        for (const char* name :
             {"chkGrayWeekends", "lstDays", "chkVacationAproval", "chkAUVacation", "cboVacationAprovalGroup"})
            EXPECT_FALSE(enabledNow(w, name)) << name;
        for (const char* column : {"A26", "A13", "A28"})
            EXPECT_FALSE(markedNow(w).contains(column)) << column;
        // Turning it back on marks those columns again and A17 with them.
        tick(w, "chkEnableVS")->click();
        EXPECT_TRUE(enabledNow(w, "lstDays"));
        EXPECT_TRUE(enabledNow(w, "cboVacationAprovalGroup"));
        for (const char* column : {"A26", "A13", "A28", "A17"})
            EXPECT_TRUE(markedNow(w).contains(column)) << column;

        // Reset drops every mark, disables Apply and shows the stored values again: AutoClear on,
        // and the approval switch off, so its group list is disabled once more.
        click(w, "cmdReset");
        EXPECT_TRUE(markedNow(w).isEmpty());
        EXPECT_FALSE(enabledNow(w, "cmdApply"));
        EXPECT_TRUE(tick(w, "chkAutoClear")->isChecked());
        EXPECT_FALSE(enabledNow(w, "cboVacationAprovalGroup"));
    }));
}

TEST_F(SystemControlsWindow, ApplyRefusesAFailedCheckKeepingTheEditsThenSavesAndReloads) {
    EXPECT_TRUE(openControls([&](QWidget* w) {
        typeInto(w, "txtAutoClearNumber", "abc");
        click(w, "cmdApply");
        ASSERT_EQ(boxes.messages.size(), 1);
        EXPECT_EQ(boxes.messages[0].text,
                  "Invalid auto clear age.  The valid auto clear age is between 1 Day(s) and 12 Year(s)");
        EXPECT_EQ(boxes.messages[0].icon, BoxIcon::Exclamation);
        // The refused text reads back as 0, Apply stays enabled, and nothing is stored: A47 keeps
        // 1.
        EXPECT_EQ(textOf(w, "txtAutoClearNumber"), "0");
        EXPECT_TRUE(enabledNow(w, "cmdApply"));
        EXPECT_EQ(storedNumber(fieldA47), 1);

        typeInto(w, "txtAutoClearNumber", "3");
        typeInto(w, "txtUDPPort", "01600");
        // A valid Apply saves without a box, keeps the window open and reloads, so the port shows
        // 1600 with its leading zero dropped.
        click(w, "cmdApply");
        EXPECT_EQ(boxes.messages.size(), 1);
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(enabledNow(w, "cmdApply"));
        EXPECT_TRUE(markedNow(w).isEmpty());
        EXPECT_EQ(textOf(w, "txtUDPPort"), "1600");
    }));
    EXPECT_EQ(storedNumber(fieldA47), 3);
    EXPECT_EQ(storedNumber(fieldA24), 1600);
    // The reload also updates the global settings object, not just the stored row.
    EXPECT_EQ(gobjDBAdmin.lngUDPPort, 1600);
}

TEST_F(SystemControlsWindow, OkAsksFirstAndNoDropsTheEditsWhileNothingChangedClosesAtOnce) {
    EXPECT_TRUE(openControls([](QWidget* w) {
        // With nothing changed OK closes at once and asks nothing.
        click(w, "cmdOK");
        EXPECT_FALSE(w->isVisible());
    }));
    EXPECT_TRUE(boxes.messages.isEmpty());

    EXPECT_TRUE(openControls([&](QWidget* w) {
        typeInto(w, "txtTCPPort", "2000");
        // Each queued answer is used by the next box: Cancel keeps the window open, then No closes
        // it without saving, so the port stays 15002.
        boxes.messageAnswers = {BoxResult::Cancel};
        click(w, "cmdOK");
        EXPECT_TRUE(w->isVisible());
        boxes.messageAnswers = {BoxResult::No};
        click(w, "cmdOK");
        EXPECT_FALSE(w->isVisible());
    }));
    EXPECT_EQ(boxes.texts(), QStringList({"Do you want to save these changes?", "Do you want to save these changes?"}));
    EXPECT_EQ(boxes.messages[0].buttons, BoxButtons::YesNoCancel);
    EXPECT_EQ(boxes.messages[0].icon, BoxIcon::None);
    EXPECT_EQ(storedNumber(fieldA25), 15002);

    EXPECT_TRUE(openControls([&](QWidget* w) {
        typeInto(w, "txtTCPPort", "2000");
        // Yes saves before closing.
        boxes.messageAnswers = {BoxResult::Yes};
        click(w, "cmdOK");
        EXPECT_FALSE(w->isVisible());
    }));
    EXPECT_EQ(storedNumber(fieldA25), 2000);
}

TEST_F(SystemControlsWindow, AHostileComputerNameIsRefusedAndTwoLeadingBackslashesAreDropped) {
    const QString refused = "Invalid computer name.  Only letters, digits, '.', '-' and '_' are allowed.";
    EXPECT_TRUE(openControls([&](QWidget* w) {
        tick(w, "chkSyncComputerTime")->click();
        EXPECT_TRUE(enabledNow(w, "txtSyncComputerTimeName"));
        // In C++ this is two backslashes; they are stripped, and the name left, with its space and
        // ampersand, is refused.
        typeInto(w, "txtSyncComputerTimeName", "\\\\srv & calc");
        click(w, "cmdApply");
        EXPECT_EQ(boxes.texts().last(), refused);
        EXPECT_EQ(textOf(w, "txtSyncComputerTimeName"), "srv & calc");
        // Four keep two, which no computer name has.
        typeInto(w, "txtSyncComputerTimeName", "\\\\\\\\srv");
        click(w, "cmdApply");
        EXPECT_EQ(boxes.texts().last(), refused);
        EXPECT_EQ(textOf(w, "txtSyncComputerTimeName"), "\\\\srv");
        typeInto(w, "txtSyncComputerTimeName", "\\\\timehost");
        click(w, "cmdApply");
        EXPECT_FALSE(enabledNow(w, "cmdApply"));
    }));
    // The accepted name is stored without its backslashes, together with the ticked switch in A55.
    EXPECT_EQ(storedSetting(fieldA56).toString(), "timehost");
    EXPECT_EQ(storedNumber(fieldA55), 1);
}

TEST_F(SystemControlsWindow, TheActionsReportWhatTheyDid) {
    // Stubs the auto-clear job so each click's outcome is set by result; ScopedOverride installs
    // it for this test only.
    struct Job : AutoClearJob {
        bool result = true;
        bool checkAutoClear(const QString&) override { return result; }
    } job;
    ScopedOverride<AutoClearJob> installed{setAutoClearJob, &job};
    // Stores a database password so the clear button has something to clear.
    ASSERT_TRUE(executeSQL("UPDATE A SET A63 = \"verifier\""));
    EXPECT_TRUE(openControls([&](QWidget* w) {
        click(w, "cmdAutoClear");
        job.result = false;
        click(w, "cmdAutoClear");
        // No leaves the password stored; Yes below clears it and confirms.
        boxes.messageAnswers = {BoxResult::No};
        click(w, "cmdClearDBPassword");
        EXPECT_TRUE(databasePasswordStored());
        boxes.messageAnswers = {BoxResult::Yes};
        click(w, "cmdClearDBPassword");
    }));
    // Each action reports its outcome in a box, in click order, and the confirmation is asked on
    // both clicks.
    EXPECT_EQ(boxes.texts(),
              QStringList({"The AutoClear completed successfully.", "The AutoClear could not be completed.",
                           "Are you sure you want to clear the database password?",
                           "Are you sure you want to clear the database password?", "The password has been cleared."}));
    EXPECT_EQ(boxes.messages[0].icon, BoxIcon::Information);
    EXPECT_EQ(boxes.messages[1].icon, BoxIcon::Exclamation);
    EXPECT_EQ(boxes.messages[2].icon, BoxIcon::Question);
    EXPECT_EQ(storedSetting(fieldA63).toString(), "");
}

} // namespace
