/*
 * Tests windowLayoutString and saveWindowLayout, which walk the loaded forms and write each shown
 * one as fields joined by "|", with "%" between entries. FakeWindow registers itself with forms
 * when built, so entries come in the order windows are made. It carries the lngFormTop and
 * lngFormLeft properties and the named combo boxes that some window names add to their entry. The
 * fixture owns every window it makes, and groupIdOf is passed in as the group lookup, turning
 * Sales into 5 and anything else into -1.
 */
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "platform/forms.h"
#include "platform/userstore.h"
#include "startup/registry.h"
#include "startup/widgets/windowlayout.h"
#include "support/dictionaryfixture.h"

#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

class FakeWindow : public QWidget, public Form {
public:
    explicit FakeWindow(const QString& name, QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(name);
        // Registering in the constructor puts each window on the loaded list in creation order,
        // which is the order the layout writes.
        forms::add(this, this);
    }
    void formClose() override { close(); }
    void setFormPosition(int top, int left) {
        // The layout reads top and left from these dynamic properties; a shown frmControlPanel
        // without them ends the save, as a later test shows.
        setProperty("lngFormTop", top);
        setProperty("lngFormLeft", left);
    }
    QComboBox* addCombo(const QString& name, const QString& text) {
        auto* box = new QComboBox(this);
        box->setObjectName(name);
        box->addItem(text);
        return box;
    }
};

qint32 groupIdOf(const QString& name) {
    return name == u"Sales" ? 5 : -1;
}

class WindowLayoutTest : public testing::Test {
protected:
    FakeWindow* window(const QString& name) {
        windows.push_back(std::make_unique<FakeWindow>(name));
        return windows.back().get();
    }
    FakeWindow* mainWindow() {
        FakeWindow* w = window("frmMain");
        w->move(0, 0);
        w->show();
        return w;
    }
    FakeWindow* statusTable(const QString& group, const QString& sortBy) {
        FakeWindow* w = window("frmTable");
        w->setFormPosition(1200, 300);
        w->addCombo("cboGroupList", group);
        w->addCombo("cboSortBy", sortBy);
        w->addCombo("cboOrder", "Ascending");
        return w;
    }
    // A false mainWindowOnScreen gives nullopt; the save test shows that saveWindowLayout then
    // leaves the stored value as it was.
    std::optional<QString> layout(bool mainWindowOnScreen = true) const {
        return windowLayoutString(groupIdOf, mainWindowOnScreen);
    }
    std::vector<std::unique_ptr<FakeWindow>> windows;
};

TEST_F(WindowLayoutTest, OnlyTheMainWindow) {
    mainWindow();
    EXPECT_EQ(layout(), "frmMain|0|0|0");
}

TEST_F(WindowLayoutTest, EntriesInLoadOrderWithTheirClassFields) {
    mainWindow();
    statusTable("Sales", "LastFirst")->show();
    // A window that is loaded but never shown gets no entry.
    window("frmSetPassword"); // loaded, never shown
    FakeWindow* panel = window("frmControlPanel");
    panel->setFormPosition(600, 9000);
    panel->show();
    statusTable("Nobody's group", "")->show();
    FakeWindow* calendar = window("frmVacationCalendar");
    calendar->setFormPosition(15, 30);
    calendar->addCombo("cboGroupList", "Sales");
    calendar->show();
    FakeWindow* messages = window("frmMyMessages");
    messages->setFormPosition(1, 2);
    auto* list = new QListWidget(messages);
    list->setObjectName("lstDisplay");
    for (Qt::CheckState s : {Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Checked})
        (new QListWidgetItem("x", list))->setCheckState(s);
    messages->addCombo("cboSortBy", "Date");
    messages->show();
    FakeWindow* other = window("frmAbout");
    other->move(20, 40);
    other->show();
    // After name, state, top and left, frmTable adds the group ID from groupIdOf (5, or -1 for an
    // unknown group), its sort and its order. frmVacationCalendar adds only the group ID.
    // frmMyMessages adds True or False for the first three list items' checks, then its sort.
    EXPECT_EQ(layout(), "frmMain|0|0|0%frmTable|0|1200|300|5|LastFirst|Ascending%frmControlPanel|0|600|9000%"
                        "frmTable|0|1200|300|-1||Ascending%frmVacationCalendar|0|15|30|5%"
                        "frmMyMessages|0|1|2|True|False|True|Date%frmAbout|0|600|300");
}

// Minimised, in the tray, or not shown yet, as the main window's owner of its screen state tells.
TEST_F(WindowLayoutTest, MainWindowOffTheScreenWritesNothing) {
    mainWindow()->showMinimized();
    statusTable("Sales", "x")->show();
    EXPECT_EQ(layout(false), std::nullopt);
}

TEST_F(WindowLayoutTest, MinimisedChildWindowGivesStateOne) {
    FakeWindow* main = mainWindow();
    auto* mdi = new QMdiArea(main);
    mdi->show();
    auto* child = new FakeWindow("frmBulletinBoard"); // owned by its sub-window
    child->setFormPosition(10, 20);
    QMdiSubWindow* sub = mdi->addSubWindow(child);
    sub->show();
    sub->showMinimized();
    // The state is 0 for normal, 1 for minimised and 2 for maximised, read from the MDI sub-window
    // that holds the form.
    EXPECT_EQ(layout(), "frmMain|0|0|0%frmBulletinBoard|1|10|20");
    sub->showMaximized();
    EXPECT_EQ(layout(), "frmMain|0|0|0%frmBulletinBoard|2|10|20");
}

TEST_F(WindowLayoutTest, WindowWithoutAMemberEndsTheSave) {
    mainWindow();
    FakeWindow* table = statusTable("Sales", "x");
    // Without cboOrder a shown frmTable cannot give its entry, so the whole layout is dropped
    // instead of written in part.
    delete table->findChild<QComboBox*>("cboOrder");
    table->show();
    EXPECT_EQ(layout(), std::nullopt);
    FakeWindow* panel = window("frmControlPanel");
    panel->show();
    table->hide();
    EXPECT_EQ(layout(), std::nullopt); // no lngFormTop
}

TEST_F(WindowLayoutTest, NoWindowGivesEmptyText) {
    // No loaded window at all gives an empty string, not nullopt.
    EXPECT_EQ(layout(), "");
}

} // namespace

TEST_F(WindowLayoutTest, SaveWritesTheLayoutIntoTheUserValues) {
    DictionaryDefaultsGuard guard;
    MemoryUserValueStore store;
    UserValueStore* previous = setUserValueStore(&store);
    mainWindow();
    saveWindowLayout(true);
    // The layout is kept under fieldI3's name in the program key, encoded with fieldI3's ID, so
    // decoding it gives the plain text back.
    const QString stored = store.getValue(kProgramRegistryKey, fieldI3.strName);
    EXPECT_EQ(decodeFromDB(Variant(stored), fieldI3.lngID).toString(), QString("frmMain|0|0|0"));

    // Minimised main window: the value stays as it was.
    windows.front()->showMinimized();
    // The marker "kept" would be overwritten by any write at all, so finding it afterwards shows
    // the save wrote nothing.
    ASSERT_TRUE(store.setString(kProgramRegistryKey, fieldI3.strName, "kept"));
    saveWindowLayout(false);
    EXPECT_EQ(store.getValue(kProgramRegistryKey, fieldI3.strName), QString("kept"));
    setUserValueStore(previous);
}
