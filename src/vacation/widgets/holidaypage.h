#pragma once

#include "vacation/holidays.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class DateBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The manager's "Holidays" page: an Add pane for a new holiday and an Edit pane that renames, re-dates
// ("Apply") or deletes one stored holiday chosen from the list. Each change is written at once; the list shows
// the holidays as its last fill read them.
class HolidayPage : public QWidget {
    Q_OBJECT
public:
    explicit HolidayPage(QWidget* parent = nullptr);

    // Fills the list and brings both panes to their starting state.
    void loadPage();
    // Writes the Edit pane's pending changes, asking first when bolAsk: 6 saved, 7 nothing to save or the user
    // chose No, 2 the user cancelled or a value was refused.
    int saveHolidayChanges(bool bolAsk);
    // The "Add" button follows the connection.
    void setAddEnabled(bool enabled);

private:
    void loadHolidayLists();
    void cboHolidayList_Click();
    void showChosenHoliday();
    void chkMultiDayAdd_Click();
    void chkMultiDayEdit_Click();
    void applyMultiDay(QCheckBox* box, QLabel* fromLabel, QLabel* toLabel, DateBox* to);
    void txtEditName_Change();
    void dtpEditHolidayFrom_Change();
    void dtpEditHolidayTo_Change();
    void cmdAddHoliday_Click();
    void cmdSaveHoliday_Click();
    void cmdDeleteHoliday_Click();
    void cmdEditResetFields_Click();
    void cmdAddResetFields_Click();
    void enableApply();
    void clearChangeFlags();

    std::vector<Holiday> m_holidays; // the holidays as the last fill read them
    int m_loadedPosition = 0;
    qint32 m_loadedID = -1;
    bool m_reentry = false;
    bool m_nameChanged = false;
    bool m_fromChanged = false;
    bool m_toChanged = false;

    QLineEdit* txtAddHoliday;
    QLabel* lblAddHoliday;
    DateBox* dtpAddHolidayFrom;
    QCheckBox* chkMultiDayAdd;
    QLabel* lblAddHolidayTo;
    DateBox* dtpAddHolidayTo;
    QPushButton* cmdAddResetFields;
    QPushButton* cmdAddHoliday;
    QComboBox* cboHolidayList;
    QLineEdit* txtEditName;
    QLabel* lblEditHoliday;
    DateBox* dtpEditHolidayFrom;
    QCheckBox* chkMultiDayEdit;
    QLabel* lblEditHolidayTo;
    DateBox* dtpEditHolidayTo;
    QPushButton* cmdEditResetFields;
    QPushButton* cmdDeleteHoliday;
    QPushButton* cmdSaveHoliday;
};
