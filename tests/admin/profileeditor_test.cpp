/*
 * Tests the default-user-profile editor window and the range check behind it. The fixture connects
 * a new database, adds Ann at level 2, loads the admin settings and makes her the session user.
 * run() opens the editor through ModalDriver, plays a scripted action inside it, and cancels the
 * window if the action left it open. The profile is one '$'-joined text in column A1 of table A:
 * store() writes it and reloads the global recordsets, stored() reads and splits it back, and
 * defaults() turns the default profile string into a ProfileValues array.
 */
#include "modaldriver.h"
#include "support/textfit.h"
#include "support/workstation.h"

#include "admin/profileedits.h"
#include "admin/widgets/frmDefaultUserProfile.h"
#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "dictionary/profilestrings.h"
#include "startup/loadAdminSettings.h"
#include "startup/registryvalues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using namespace profileindex;

class ProfileEditor : public Workstation {
protected:
    void SetUp() override {
        Workstation::SetUp();
        gstrClientVersion = "2.0.2"; // the settings load refuses an older client with a box
        connect();
        ann = addUser("Ann", "Lee", QString(), 2);
        loadAdminSettings();
        gobjMyPreferences.lngUserID = ann;
        gobjMyPreferences.intAdmin = 2;
        // Cleared last, so each test's box assertions see only the boxes raised after setup.
        boxes.clear();
    }
    void TearDown() override {
        // gstrClientVersion is a global shared by every test, so the value captured before SetUp
        // is put back.
        gstrClientVersion = savedVersion;
        Workstation::TearDown();
    }
    // Opens the editor and plays the user in it; a window still open is cancelled.
    static bool run(const ModalDriver::Action& action) {
        // The action is bound to the window class name, so it runs once that window shows modally.
        ModalDriver driver({{"frmDefaultUserProfile", [action](QWidget* w) {
                                 action(w);
                                 // Without this Cancel, showEditor would not return to the test.
                                 if (w->isVisible())
                                     click(w, "cmdCancel");
                             }}});
        frmDefaultUserProfile::showEditor();
        // False when the editor never opened, which is what a test run without full rights
        // expects.
        return driver.finished();
    }
    static QStringList stored() {
        // The raw column value is decoded by field A1's id before it is split, so positions match
        // the profile indices.
        const Variant value = gcnDatabase.query("SELECT A1 FROM A")->value(0, 0);
        return decodeFromDB(value, fieldA1.lngID).toString().split('$');
    }
    static void store(QStringList values) {
        // setGlobalRecordsets reloads the cached rows, so the next editor sees this text rather
        // than the one loaded in SetUp.
        ASSERT_TRUE(executeSQL("UPDATE A SET A1 = " + sqlText(fieldA1, values.join('$'))));
        setGlobalRecordsets();
    }
    static ProfileValues defaults() {
        ProfileValues values;
        const QStringList parts = getDefaultUserProfile().split('$');
        // parts.value(i) gives an empty string past the end, so a short default string leaves the
        // trailing entries empty instead of reading out of range.
        for (int i = 0; i < kProfileSize; ++i)
            values[size_t(i)] = parts.value(i);
        return values;
    }
    static QCheckBox* check(QWidget* w, const char* name) { return w->findChild<QCheckBox*>(name); }
    static QComboBox* combo(QWidget* w, const char* name) { return w->findChild<QComboBox*>(name); }
    static bool applyOn(QWidget* w) { return w->findChild<QPushButton*>("cmdApply")->isEnabled(); }
    qint32 ann = 0;
    // Initialised when the fixture is built, before SetUp overwrites the global version.
    const QString savedVersion = gstrClientVersion;
};

// Each case changes one value, and for paired settings also its unit, on top of the defaults. It
// expects checkDefaultProfile to return either the refusal text or an empty string.
TEST_F(ProfileEditor, RangeChecksTakeBothBoundsAndRefuseOnePast) {
    const QString logSize = "Invalid max log file size.  The valid file size range is 1 kb to 1000 kb.";
    const QString names = "Invalid max names per screen (status table).  The valid range is 0 to 999.";
    const QString blink = "Invalid icon blink rate.  The valid range is 1 to 99.";
    const QString age = "Invalid default user profile auto delete age.  The valid default user profile auto delete age "
                        "is between 1 Day(s) and 12 Month(s)";
    const QString frequency = "Invalid default user profile auto delete frequency.  The valid default user profile "
                              "auto delete frequency is between 1 Day(s) and 12 Month(s)";
    const QString refresh = "Invalid default user profile data refresh rate.  The valid default user data refresh "
                            "rate is between 15 Second(s) and 12 Hour(s)";
    struct Case {
        int index;
        QString value;
        int factorIndex;
        QString factor;
        QString refused; // "" passes
    };
    // Most settings are tested in pairs at a bound: the last value that passes and the first one
    // refused.
    const Case cases[] = {
        {kMaxLogFileSize, "1", 0, "", ""},
        {kMaxLogFileSize, "1000", 0, "", ""},
        {kMaxLogFileSize, "1001", 0, "", logSize},
        {kMaxLogFileSize, "0", 0, "", logSize},
        {kMaxNames, "0", 0, "", ""},
        {kMaxNames, "999", 0, "", ""},
        {kMaxNames, "-1", 0, "", names},
        {kIconBlinkRate, "99", 0, "", ""},
        {kIconBlinkRate, "100", 0, "", blink},
        {kRefreshNumber, "15", kRefreshFactor, "1", ""},
        {kRefreshNumber, "14", kRefreshFactor, "1", refresh},
        {kRefreshNumber, "12", kRefreshFactor, "3", ""},
        {kRefreshNumber, "13", kRefreshFactor, "3", refresh},
        {kRefreshNumber, "5", kRefreshFactor, "2", ""}, // below the number's own minimum, the total counts
        {kAutoDeleteNumber, "1", kAutoDeleteFactor, "4", ""},
        {kAutoDeleteNumber, "0", kAutoDeleteFactor, "4", age},
        {kAutoDeleteNumber, "12", kAutoDeleteFactor, "6", ""},
        {kAutoDeleteNumber, "52", kAutoDeleteFactor, "5", age}, // 364 days
        {kAutoDeleteNumber, "1", kAutoDeleteFactor, "-1", age}, // no unit chosen
        {kAutoDeleteFrequencyNumber, "13", kAutoDeleteFrequencyFactor, "6", frequency},
    };
    for (const Case& c : cases) {
        ProfileValues values = defaults();
        values[size_t(c.index)] = c.value;
        // A factorIndex of 0 marks a case whose setting has no unit column, so the unit value from
        // the defaults stays.
        if (c.factorIndex > 0)
            values[size_t(c.factorIndex)] = c.factor;
        // The index and value are streamed, so a failure names the case that broke.
        EXPECT_EQ(checkDefaultProfile(values), c.refused) << c.index << " " << c.value.toStdString();
    }
}

TEST_F(ProfileEditor, OpensOnlyForAFullAdministratorAndShowsTheStoredProfileWithItsFallbacks) {
    QStringList profile = getDefaultUserProfile().split('$');
    // An out-of-range "7" in the startup mode and the three unit positions must show as the
    // fallback texts checked below.
    profile[kStartupMode] = "7";
    profile[kAutoDeleteFactor] = "7";
    profile[kAutoDeleteFrequencyFactor] = "7";
    profile[kRefreshFactor] = "7";
    profile[kLastFirst] = "1";
    profile[kTableView] = "Name,9,1,0;Initials,2,1,1;Extension,3,1,1;Status,4,1,1;Back At,5,1,1;Time Till,6,1,1;"
                          "Memo,7,1,1";
    store(profile);
    EXPECT_TRUE(run([&](QWidget* w) {
        auto* tabs = w->findChild<QTabWidget*>("tbsDUP");
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            // Each tab is made current before the fit check, and the tab index is streamed so a
            // failure names the page.
            EXPECT_TRUE(textsFit(w)) << tab;
            // The tab names the page already; no grey copy of it stands on the page.
            for (const QLabel* label : tabs->widget(tab)->findChildren<QLabel*>())
                EXPECT_NE(label->text(), tabs->tabText(tab)) << tab;
        }
        EXPECT_EQ(combo(w, "cboDUPStartupMode")->currentText(), "Minimized");
        EXPECT_EQ(combo(w, "cboDUPAutoDeleteFactor")->currentText(), "Month(s)");
        EXPECT_EQ(combo(w, "cboDUPAutoDeleteFrequencyFactor")->currentText(), "Week(s)");
        EXPECT_EQ(combo(w, "cboDUPTableRefreshFactor")->currentText(), "Minute(s)");
        EXPECT_TRUE(w->findChild<QRadioButton*>("optDUPLastFirst")->isChecked());
        // A view without seven listed columns gives way to the default view.
        auto* list = w->findChild<QListWidget*>("lstDUPDisplayFields");
        ASSERT_EQ(list->count(), 7);
        EXPECT_EQ(list->item(0)->text(), "Name");
        // Filling the form from stored values must not count as an edit.
        EXPECT_FALSE(applyOn(w));
    }));
    EXPECT_TRUE(boxes.texts().isEmpty());
    // Ann's stored level in table E drops to 1 while the session still claims 2, so the editor
    // must refuse to open and run returns false.
    ASSERT_TRUE(executeSQL(QString("UPDATE E SET E1 = 1 WHERE E3 = %1").arg(ann)));
    EXPECT_FALSE(run([](QWidget*) {}));
}

TEST_F(ProfileEditor, OkAsksThenStoresAllFortyTwoValuesWithTheWorkstationPositionsFromTheDefaults) {
    QStringList profile = getDefaultUserProfile().split('$');
    // Positions 2, 14 and 34 hold values the save is expected to discard: 2 returns to its
    // default, and 14 and 33 to 36 are written empty.
    profile[2] = "/elsewhere/old.dat";
    profile[14] = "a stored password";
    profile[34] = "junk";
    profile[kStartupMode] = "7";
    store(profile);
    // Unchanged: OK closes without a question.
    EXPECT_TRUE(run([](QWidget* w) { click(w, "cmdOK"); }));
    EXPECT_TRUE(boxes.texts().isEmpty());
    // The splash box alone counts as a change; Cancel keeps the edits, No reloads and closes.
    EXPECT_TRUE(run([&](QWidget* w) {
        check(w, "chkDUPSplash")->click();
        EXPECT_TRUE(applyOn(w));
        // messageAnswers queues the replies to the next boxes, one per box, in order.
        boxes.messageAnswers = {BoxResult::Cancel};
        click(w, "cmdOK");
        // Cancel on the save question leaves the window open with its edits, so Apply stays on.
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(applyOn(w));
        boxes.messageAnswers = {BoxResult::No};
        click(w, "cmdOK");
        EXPECT_FALSE(w->isVisible());
    }));
    // After No, the row still holds exactly what store wrote, including the junk and the
    // out-of-range mode.
    EXPECT_EQ(stored(), profile);
    boxes.clear();
    // Captured because the splash click in the previous run was discarded, so position 32 must
    // keep its stored value.
    const bool splash = profile[32] == "1";
    EXPECT_TRUE(run([&](QWidget* w) {
        check(w, "chkDUPStartupDBError")->click();
        boxes.messageAnswers = {BoxResult::Yes};
        click(w, "cmdOK");
        EXPECT_FALSE(w->isVisible());
    }));
    // Only one question is asked, and it offers Yes, No and Cancel.
    EXPECT_EQ(boxes.texts(), QStringList{"Do you want to save these changes?"});
    EXPECT_EQ(boxes.messages.value(0).buttons, BoxButtons::YesNoCancel);
    const QStringList saved = stored();
    ASSERT_EQ(saved.size(), 42);
    // Positions 0 to 3 and 20 are taken from getProfileDefaultValue whatever was stored, which
    // replaces "/elsewhere/old.dat" at 2.
    for (int i : {0, 1, 2, 3, 20})
        EXPECT_EQ(saved[i], getProfileDefaultValue(i)) << i;
    EXPECT_EQ(saved[14], "");
    for (int i = 33; i <= 36; ++i)
        EXPECT_EQ(saved[i], "") << i;
    // The "Minimized" fallback shown for the stored "7" is what gets saved.
    EXPECT_EQ(saved[kStartupMode], "1");
    EXPECT_EQ(saved[32], splash ? "1" : "0");
    // Position 41 is the only value this run toggled through the startup database error box.
    EXPECT_EQ(saved[41], profile[41] == "1" ? "0" : "1");
    EXPECT_EQ(saved[kTableView], profile[kTableView]);
}

TEST_F(ProfileEditor, ApplyNormalisesEveryNumberBoxAndRefusesWithoutStoring) {
    const QStringList before = stored();
    EXPECT_TRUE(run([&](QWidget* w) {
        typeInto(w, "txtDUPMaxLogFileSize", "abc");
        click(w, "cmdApply");
        // The box text is normalised to "0" even though the save that follows is refused.
        EXPECT_EQ(w->findChild<QLineEdit*>("txtDUPMaxLogFileSize")->text(), "0");
        // A refused Apply leaves the edit pending.
        EXPECT_TRUE(applyOn(w));
        typeInto(w, "txtDUPMaxLogFileSize", "12kb");
        typeInto(w, "txtDUPIconBlinkRate", "7 times");
        click(w, "cmdApply");
        // The second Apply passed, so nothing is left pending.
        EXPECT_FALSE(applyOn(w));
        EXPECT_EQ(w->findChild<QLineEdit*>("txtDUPIconBlinkRate")->text(), "7");
    }));
    // Only the first Apply raised a box, and "12kb" was accepted as 12.
    EXPECT_EQ(boxes.texts(), QStringList{"Invalid max log file size.  The valid file size range is 1 kb to 1000 kb."});
    EXPECT_EQ(boxes.messages.value(0).icon, BoxIcon::Exclamation);
    const QStringList after = stored();
    EXPECT_EQ(after[kMaxLogFileSize], "12");
    EXPECT_EQ(after[kIconBlinkRate], "7");
    EXPECT_NE(after, before);
}

TEST_F(ProfileEditor, ColumnListKeepsTheNameColumnShownAndMovesRowsWithoutComplaint) {
    EXPECT_TRUE(run([&](QWidget* w) {
        auto* list = w->findChild<QListWidget*>("lstDUPDisplayFields");
        // Unchecking the Name row is undone at once and does not count as an edit.
        list->item(0)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
        EXPECT_FALSE(applyOn(w));
        // This first Up raises two boxes, in the order listed below.
        click(w, "cmdDUPFieldUp");
        EXPECT_EQ(boxes.texts(),
                  QStringList({"The field, 'Name' cannot be changed.", "Please select a field to move."}));
        boxes.clear();
        list->setCurrentRow(0);
        // Up on the top row changes nothing, so Apply stays off.
        click(w, "cmdDUPFieldUp"); // the first row stays
        EXPECT_FALSE(applyOn(w));
        // Name swaps places with the row below, keeps its tick, and the selection follows it.
        click(w, "cmdDUPFieldDown");
        EXPECT_EQ(list->item(1)->text(), "Name");
        EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
        EXPECT_EQ(list->currentRow(), 1);
        EXPECT_TRUE(applyOn(w));
        list->item(6)->setCheckState(Qt::Unchecked); // Memo may be hidden
        click(w, "cmdApply");
    }));
    EXPECT_TRUE(boxes.texts().isEmpty());
    // The stored view shows Name and Initials with their position numbers swapped, and the third
    // field of Memo set to 0.
    EXPECT_EQ(stored()[kTableView], "Name,2,1,0;Initials,1,1,1;Extension,3,1,1;Status,4,1,1;Back At,5,1,1;"
                                    "Time Till,6,1,1;Memo,7,0,1");
}

} // namespace
