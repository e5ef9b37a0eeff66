#pragma once

#include "status/currentstatus.h"
#include "toolkit/widgets/formwindow.h"

#include <QDialog>

class ListGrid;
class QLabel;
class QTabWidget;

// A read-only snapshot of this client on five tabs: the program, the current user's preferences, the
// database-wide features, the database and the statistics of this connection. Every refresh pass redraws it.
class frmCurrentStatus : public QDialog, public FormWindow {
    Q_OBJECT
public:
    explicit frmCurrentStatus(QWidget* parent = nullptr);

    void formRefresh() override;
    // Its statistics follow the clock and this client's own counts.
    void formClockTick() override { formRefresh(); }
    // Enter and Escape are OK.
    void reject() override { formClose(); }

private:
    // A filler that fails keeps the lines of the last fill that worked.
    void fill(ListGrid* grid, const std::function<QList<StatusLine>()>& lines);

    QLabel* lblCurrentSystemStatus;
    QTabWidget* tbsCurrentStatus;
    ListGrid* grdProgramInfo;
    ListGrid* grdDefaultUser;
    ListGrid* grdFeatures;
    ListGrid* grdDatabase;
    ListGrid* grdStatistics;
};
