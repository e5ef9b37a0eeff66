#pragma once

#include "toolkit/widgets/formwindow.h"
#include "vacation/schedule.h"

#include <QWidget>
#include <vector>

class HolidayPage;
class ListGrid;
class QComboBox;
class QLineEdit;
class QMdiArea;
class QMenu;
class QPushButton;
class QTabWidget;

// The vacation and holiday manager: on its first page the vacation schedule of any one user, listed by date and
// coloured as past, current or future, added to and edited through the vacation entry editor and deleted; on its
// second the company's holidays. For full administrators only: the right is asked when it opens and before every
// change, and a refresh pass closes it for a user who lost it. There is one manager, in the main window's MDI
// area.
class frmVacationManager : public QWidget, public FormWindow {
    Q_OBJECT
public:
    explicit frmVacationManager(QWidget* parent = nullptr);

    // Shows the one manager for a full administrator: a new one goes into the MDI area, an open one comes
    // forward. Anyone else is told and gets nothing.
    static frmVacationManager* formShow(QMdiArea* mdiArea);
    // The loaded manager, or nullptr.
    static frmVacationManager* instance();

    // Closes when the vacation system is off or the user is no full administrator any more; otherwise enables
    // the holiday "Add" by the connection. The lists are not read again here.
    void formRefresh() override;
    // Reads the vacation schedule again.
    void reBindVacation();
    // Redraws the colour key and the grid, keeping the top row; nothing stays selected.
    void formLocalRefresh();
    void unselectItem();
    // Edit and Delete of the selected entry (the buttons, the keys, the pop-up items).
    void cmdEditVacation_Click();
    void cmdDeleteVacation_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadUserList();
    void cboUser_Click();
    void cmdAddVacation_Click();
    void cmdLastVS_Click();
    void cmdOK_Click();
    qint32 chosenUserID() const;
    void fillScheduleGrid();
    void formatScheduleGrid();
    void colorScheduleRows();
    void setColorKey();
    void selectScheduleRow(int row);
    void grdSchedule_MouseDown(Qt::MouseButton button, int row, const QPoint& globalPosition);
    bool grdSchedule_KeyDown(int key);
    void formUnload() override;

    int lngSelectedRow = 0;
    std::vector<ScheduleEntry> m_entries; // the schedule as the last rebind read it
    std::vector<ScheduleEntry> m_shown;   // the chosen user's entries, row i of the grid is m_shown[i - 1]

    QTabWidget* tbsVacaManager;
    QWidget* pctVacaManager0;
    HolidayPage* pctVacaManager1;
    QComboBox* cboUser;
    QPushButton* cmdAddVacation;
    ListGrid* grdSchedule;
    QWidget* pctFooter;
    QLineEdit* txtColorKeyPast;
    QLineEdit* txtColorKeyCurrent;
    QLineEdit* txtColorKeyFuture;
    QPushButton* cmdDeleteVacation;
    QPushButton* cmdEditVacation;
    QPushButton* cmdLastVS;
    QPushButton* cmdCancel;
    QPushButton* cmdOK;
    QMenu* mnuVACAPopUp;
};
