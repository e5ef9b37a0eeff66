#pragma once

#include "dictionary/profilestrings.h"
#include "status/statustable.h"
#include "toolkit/widgets/formwindow.h"

#include <QFont>
#include <QWidget>

class ListGrid;
class QComboBox;
class QLineEdit;
class QSpinBox;

// The in/out board: the members of one group with their status, back-at time or day, the time till they are
// back and their memo, names coloured by status. Each opening is a new, independent window. It reads only the
// shared recordsets already in memory.
class frmTable : public QWidget, public FormWindow {
    Q_OBJECT
    // The window-layout save reads the last recorded place by these names.
    Q_PROPERTY(qint32 lngFormTop MEMBER lngFormTop)
    Q_PROPERTY(qint32 lngFormLeft MEMBER lngFormLeft)
public:
    explicit frmTable(QWidget* parent = nullptr);

    void formRefresh() override;
    // The data is as last shown: only the Time Till column follows the clock.
    void formClockTick() override;
    // Rebuilds the grid for the current group, sort and row count; bolResetRows asks for the default row count.
    void formRefreshSub(bool bolResetRows);

    QString strGroupDisplayName;
    QString strFilter;
    QString strSort;
    QString strSortBy;
    QString strOrder;
    qint32 lngFormTop = 0;
    qint32 lngFormLeft = 0;

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void cboGroupList_Click();
    void cboSortBy_Click();
    void cboOrder_Click();
    void grdDataGrid_MouseDown(Qt::MouseButton button, int row, const QPoint& globalPosition);
    void updateSort();
    // Records where the window's frame stands, unless it is minimised.
    void recordPlace();

    void setColumnPositions();
    void fillGroupList();
    void fillGrid();
    void applyRowsRule(bool bolResetRows);
    void formatGrid();
    // Widens the shown columns to their texts and sizes the grid to them and to the rows shown.
    void fitGrid();
    // What a tick may have changed fitted again: the Time Till column when one of its texts changed, every column
    // when the font changed or a column was resized since the last fit.
    void refitAfterTick(bool bolTimeTillChanged);
    void sizeGrid();
    QList<int> columnWidths() const;
    // Redoes the Time Till texts of `rows` and keeps those whose back-at reads as a moment, the only ones that
    // follow the clock; true when a text changed.
    bool computeTimeTill(const QList<int>& rows);
    // The data rows, 1 to the member count.
    QList<int> everyRow() const;
    void colorNames();
    void colorKey();
    QColor keyColour(const QString& status) const;
    int memberCount() const { return int(m_members.size()); }

    bool bolRefreshing = false;
    TableView recTableView;
    std::array<StatusColumnLayout, kStatusColumns> m_columns{};
    QList<StatusMember> m_members;
    int m_shownRows = 0;
    QList<int> m_timedRows;
    // The grid as last fitted.
    QList<int> m_fittedWidths;
    QFont m_fittedFont;

    QComboBox* cboGroupList;
    QComboBox* cboSortBy;
    QComboBox* cboOrder;
    QSpinBox* txtRows;
    QLineEdit* txtMembers;
    ListGrid* grdDataGrid;
    QWidget* pctFooter;
    QLineEdit* txtColorKeyIn;
    QLineEdit* txtColorKeyOut;
    QLineEdit* txtColorKeyDND;
    QLineEdit* txtColorKeyVACA;
};
