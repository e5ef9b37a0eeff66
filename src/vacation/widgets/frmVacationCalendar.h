#pragma once

#include "toolkit/widgets/formwindow.h"
#include "vacation/calendar.h"

#include <QDate>
#include <QWidget>
#include <array>
#include <vector>

class ListGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QPushButton;

// The vacation calendar: 35 days from a Sunday for the members of one group, a row per member and a column per
// day, each cell marked "V" for the member's vacation, "H" for a holiday and "N" for a non-workday. Several may
// be open, each with its own group and period; every refresh pass rebuilds them from the shared recordsets.
class frmVacationCalendar : public QWidget, public FormWindow {
    Q_OBJECT
    // The window-layout save reads the last recorded place by these names.
    Q_PROPERTY(qint32 lngFormTop MEMBER lngFormTop)
    Q_PROPERTY(qint32 lngFormLeft MEMBER lngFormLeft)
public:
    explicit frmVacationCalendar(QWidget* parent = nullptr);

    // A new calendar in the MDI area (or alone without one); nullptr while the vacation system is off.
    static frmVacationCalendar* formShow(QMdiArea* mdiArea);

    // Closes when the vacation system is off; otherwise the colour key, the buttons and the calendar anew.
    void formRefresh() override;
    // Members, sizes and marks anew, keeping the first member row in view while it exists.
    void localFormRefresh();

    // The navigation buttons.
    void cmd5WeekBack_Click();
    void cmdWeekBack_Click();
    void cmdToday_Click();
    void cmdWeekForward_Click();
    void cmd5WeekForward_Click();

    QDate startDate() const { return m_start; }

    // Where the window stood, in twips, at its last refresh while not minimised.
    qint32 lngFormTop = 0;
    qint32 lngFormLeft = 0;

private:
    void loadCalendarGroups();
    void cboGroupList_Click();
    void moveBy(int days);
    void fillNameGrid();
    void setTableSize();
    void colorCode();
    void formUnload() override;

    qint32 m_groupID = -1; // the group shown; "All" at load
    QDate m_start;
    std::vector<calendar::CalendarMember> m_members;
    std::vector<calendar::CalendarSpan> m_vacations;
    std::vector<calendar::CalendarSpan> m_holidays;
    std::array<QColor, 12> lngMonthColors;

    QComboBox* cboGroupList;
    QLabel* lblFromDate;
    QLabel* lblToDate;
    ListGrid* grdNames;
    QWidget* pctFooter;
    QLineEdit* txtColorKeyWeekend;
    QLineEdit* txtColorKeyVacation;
    QLineEdit* txtColorKeyHoliday;
    QLabel* lblStatus;
    QPushButton* cmdEditVacation;
    QPushButton* cmdVacationRequest;
    QPushButton* cmdClose;
};
