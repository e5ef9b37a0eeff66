/*
 * Shows the members of a chosen group in a status table, with selectable sorting, a visible row
 * count and a colour key. Construction builds the controls, loads the form, reads the column
 * layout and sort preference, refreshes, and then applies the group. formRefresh sets
 * bolRefreshing while it updates the colour key, refills the group list, rebuilds the grid and
 * records the window's place, so cboGroupList_Click does not rebuild a second time. formRefreshSub
 * is the rebuild pipeline, each step in its own trapped call: column layout, member load and sort,
 * the row-count rule, formatting, time-till, name colours and sizing. A clock tick only recomputes
 * time-till for the rows that last had one, and refits only what changed; grid rows are addressed
 * from 1.
 */
#include "status/widgets/frmTable.h"

#include "bulletin/widgets/mdichild.h"
#include "db/sqlvalues.h"
#include "dictionary/fields.h"
#include "platform/clock.h"
#include "session/classMyPreferences.h"
#include "session/runstate.h"
#include "status/statusboardhost.h"
#include "status/timetill.h"
#include "status/userpopup.h"
#include "status/widgets/restoreevent.h"
#include "toolkit/widgets/colours.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/listgrid.h"
#include "toolkit/widgets/rainbow.h"
#include "toolkit/widgets/twips.h"
#include "util/trap.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <numeric>

namespace {

const QString kAscending = QStringLiteral("Ascending");
const QString kDescending = QStringLiteral("Descending");
const QString kSelectGroup = QStringLiteral("<select group>");
constexpr int kGridColumns = kStatusColumns + 1; // the member columns and a trailing empty one

// The background of each status in the colour key while colour coding is on.
struct KeyColour {
    const char* status;
    quint32 bgr;
};
constexpr KeyColour kKeyColours[] = {{"IN", 0xC0FFC0}, {"OUT", 0xC0C0FF}, {"DND", 0xFFC0C0}, {"VACA", 0x80FFFF}};

// A read-only box that cannot take focus, used as a coloured label in the key.
QLineEdit* makeKeyBox(QWidget* parent, const char* name, const QString& text) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignCenter);
    box->setMinimumWidth(twips(555));
    return box;
}

// The list grows to fit its longest entry but never becomes narrower than the given twips.
QComboBox* makeList(QWidget* parent, const char* name, int widthTwips) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setMinimumWidth(twips(widthTwips));
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

} // namespace

frmTable::frmTable(QWidget* parent) : QWidget(parent), FormWindow(this) {
    setObjectName(QStringLiteral("frmTable"));
    setDeleteOnUnload(true);
    buildControls();
    loadForm();
    trapped("frmTable.Form_Load", [this] {
        setColumnPositions();
        // setCurrentText selects only an entry that exists. The sort field is FirstLast when
        // gstrNameSortField matches fieldE6's name, and LastFirst otherwise.
        cboOrder->addItems({kAscending, kDescending});
        cboSortBy->addItems(statusSortColumns());
        strGroupDisplayName = QStringLiteral("All");
        strSortBy = gstrNameSortField == fieldE6.strName ? QStringLiteral("FirstLast") : QStringLiteral("LastFirst");
        strOrder = kAscending;
        cboSortBy->setCurrentText(strSortBy);
        cboOrder->setCurrentText(strOrder);
        updateSort();
        setWindowIcon(QIcon(rainbowPicture()));
        // formRefresh runs with strGroupDisplayName already "All", so fillGroupList keeps "All" if
        // it is listed and falls back to "<select group>" if not.
        formRefresh();
        const QSignalBlocker blocker(cboGroupList);
        cboGroupList->setCurrentText(strGroupDisplayName);
        // Called outside the refresh, this makes the first load rebuild with a row-count reset.
        cboGroupList_Click();
    });
}

void frmTable::buildControls() {
    setWindowTitle(QStringLiteral("Table"));
    auto* top = new QGridLayout;
    top->addWidget(makeLabel(this, "lblDisplay", QStringLiteral("Display:")), 0, 0, Qt::AlignRight);
    cboGroupList = makeList(this, "cboGroupList", 3135);
    top->addWidget(cboGroupList, 0, 1, 1, 3);
    top->addWidget(makeLabel(this, "lblSortBy", QStringLiteral("Sort by:")), 0, 4, Qt::AlignRight);
    cboSortBy = makeList(this, "cboSortBy", 1455);
    top->addWidget(cboSortBy, 0, 5);
    top->addWidget(makeLabel(this, "lblRows", QStringLiteral("Rows:")), 1, 0, Qt::AlignRight);
    txtRows = new QSpinBox(this);
    txtRows->setObjectName(QStringLiteral("txtRows"));
    // The range stays 0 to 0 until applyRowsRule sets the maximum to the member count.
    txtRows->setRange(0, 0);
    txtRows->setMinimumWidth(twips(420 + 255));
    top->addWidget(txtRows, 1, 1);
    top->addWidget(makeLabel(this, "lblMembers", QStringLiteral("Members:")), 1, 2, Qt::AlignRight);
    txtMembers = new QLineEdit(QStringLiteral("0"), this);
    txtMembers->setObjectName(QStringLiteral("txtMembers"));
    // The disabled box shows the member count; applyRowsRule compares against its text to decide
    // whether anything changed.
    txtMembers->setEnabled(false);
    txtMembers->setMaximumWidth(twips(615));
    top->addWidget(txtMembers, 1, 3);
    top->addWidget(makeLabel(this, "lblOrder", QStringLiteral("Order:")), 1, 4, Qt::AlignRight);
    cboOrder = makeList(this, "cboOrder", 1455);
    top->addWidget(cboOrder, 1, 5);
    top->setColumnStretch(3, 1);

    grdDataGrid = new ListGrid(this);
    grdDataGrid->setObjectName(QStringLiteral("grdDataGrid"));
    grdDataGrid->setNativeHighlight(false);
    grdDataGrid->setHeaderBold(true);

    pctFooter = new QWidget(this);
    pctFooter->setObjectName(QStringLiteral("pctFooter"));
    pctFooter->setMinimumWidth(twips(6500 - 240));
    auto* footer = new QGridLayout(pctFooter);
    footer->setContentsMargins(0, 0, 0, 0);
    txtColorKeyIn = makeKeyBox(pctFooter, "txtColorKeyIn", QStringLiteral("IN"));
    txtColorKeyOut = makeKeyBox(pctFooter, "txtColorKeyOut", QStringLiteral("OUT"));
    txtColorKeyDND = makeKeyBox(pctFooter, "txtColorKeyDND", QStringLiteral("DND"));
    txtColorKeyVACA = makeKeyBox(pctFooter, "txtColorKeyVACA", QStringLiteral("VACA"));
    footer->addWidget(txtColorKeyIn, 0, 0);
    footer->addWidget(txtColorKeyOut, 1, 0);
    footer->addWidget(txtColorKeyDND, 2, 0);
    footer->addWidget(txtColorKeyVACA, 3, 0);
    QLabel* leftClick =
        makeLabel(pctFooter, "lblLeftClick", QStringLiteral("Left click on the name to select in the Control Panel."));
    QLabel* rightClick = makeLabel(pctFooter, "lblRightClick",
                                   QStringLiteral("Right click on the name to access options for that user."));
    for (QLabel* label : {leftClick, rightClick}) {
        label->setWordWrap(true);
        label->setMinimumWidth(twips(2055));
    }
    footer->addWidget(leftClick, 0, 1, 2, 1);
    footer->addWidget(rightClick, 2, 1, 2, 1);
    QPushButton* cmdControlPanel = makeButton(pctFooter, "cmdControlPanel", QStringLiteral("Control &Panel"));
    QPushButton* cmdRefresh = makeButton(pctFooter, "cmdRefresh", QStringLiteral("&Refresh"));
    QPushButton* cmdClose = makeButton(pctFooter, "cmdClose", QStringLiteral("&Close"));
    for (QPushButton* button : {cmdControlPanel, cmdRefresh, cmdClose})
        button->setMinimumWidth(twips(1095));
    cmdRefresh->setDefault(true);
    footer->addWidget(cmdControlPanel, 0, 3, 2, 1);
    footer->addWidget(cmdRefresh, 2, 2, 2, 1);
    footer->addWidget(cmdClose, 2, 3, 2, 1);
    footer->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top);
    layout->addWidget(grdDataGrid);
    layout->addWidget(pctFooter);

    connect(cboGroupList, &QComboBox::activated, this, [this] { cboGroupList_Click(); });
    connect(cboSortBy, &QComboBox::activated, this, [this] { cboSortBy_Click(); });
    connect(cboOrder, &QComboBox::activated, this, [this] { cboOrder_Click(); });
    // Changing the row count rebuilds without a reset. applyRowsRule blocks this signal while it
    // sets the value, so it does not recurse.
    connect(txtRows, &QSpinBox::valueChanged, this, [this] { formRefreshSub(false); });
    connect(grdDataGrid, &ListGrid::mouseDown, this,
            [this](Qt::MouseButton button, int row, int, const QPoint& at) { grdDataGrid_MouseDown(button, row, at); });
    // Refresh refreshes every window through the host, not just this one.
    connect(cmdRefresh, &QPushButton::clicked, this, [] { statusBoardHost().refreshAll(); });
    connect(cmdControlPanel, &QPushButton::clicked, this, [] { statusBoardHost().showControlPanel(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { formClose(); });
    // Escape closes the window as its cancel button.
    auto* escape = new QAction(this);
    escape->setShortcut(Qt::Key_Escape);
    escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QAction::triggered, this, [this] { formClose(); });
    addAction(escape);
}

void frmTable::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isRestoredFromMinimised(event, this))
        formRefresh();
}

void frmTable::formRefresh() {
    // The flag is set and cleared outside the trapped call, so it is back to false afterwards.
    bolRefreshing = true;
    trapped("frmTable.formRefresh", [this] {
        if (isMinimized())
            return;
        colorKey();
        fillGroupList();
        formRefreshSub(false);
        recordPlace();
    });
    bolRefreshing = false;
}

// The frame's position is recorded in twips, and skipped while the frame is minimised so that the
// last normal place is kept.
void frmTable::recordPlace() {
    const QWidget* frame = frameOf(this);
    if (frame->isMinimized())
        return;
    lngFormTop = pixelsInTwips(frame->y());
    lngFormLeft = pixelsInTwips(frame->x());
}

// Each key box takes its status's background and the grid's text colour, and its text is reset to
// the status name.
void frmTable::colorKey() {
    const QPalette grid = grdDataGrid->palette();
    const std::pair<QLineEdit*, QString> keys[] = {{txtColorKeyIn, QStringLiteral("IN")},
                                                   {txtColorKeyOut, QStringLiteral("OUT")},
                                                   {txtColorKeyDND, QStringLiteral("DND")},
                                                   {txtColorKeyVACA, QStringLiteral("VACA")}};
    for (const auto& [box, status] : keys) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, keyColour(status));
        palette.setColor(QPalette::Text, grid.color(QPalette::Text));
        box->setPalette(palette);
        box->setText(status);
    }
}

// With colour coding off, or for a status other than the four keyed ones, the result is the grid's
// base colour, so the cell looks uncoloured.
QColor frmTable::keyColour(const QString& status) const {
    if (gobjMyPreferences.mbColorCode)
        for (const KeyColour& key : kKeyColours)
            if (status == QLatin1String(key.status))
                return bgrColour(key.bgr);
    return grdDataGrid->palette().color(QPalette::Base);
}

// The groups listed are those of the logged-in user. The previous group is reselected if it is
// still there and index 0 otherwise; cboGroupList_Click then applies the choice.
void frmTable::fillGroupList() {
    trapped("frmTable.fillGroupList", [this] {
        {
            const QSignalBlocker blocker(cboGroupList);
            cboGroupList->clear();
            cboGroupList->addItem(kSelectGroup);
            cboGroupList->addItems(statusGroupNames(gobjMyPreferences.lngUserID));
            const int index = cboGroupList->findText(strGroupDisplayName, Qt::MatchExactly);
            cboGroupList->setCurrentIndex(index < 0 ? 0 : index);
        }
        cboGroupList_Click();
    });
}

void frmTable::cboGroupList_Click() {
    trapped("frmTable.cboGroupList_Click", [this] {
        strGroupDisplayName = cboGroupList->currentText();
        setWindowTitle(QStringLiteral("Status Table: ") + strGroupDisplayName);
        strFilter = filterText(fieldG2, strGroupDisplayName);
        // Inside a refresh the refresh rebuilds right after the group list.
        if (!bolRefreshing)
            formRefreshSub(true);
    });
}

void frmTable::updateSort() {
    // For example, "LastFirst" with Descending gives "LastFirst DESC".
    strSort = strSortBy + (strOrder == kDescending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
}

void frmTable::cboSortBy_Click() {
    strSortBy = cboSortBy->currentText();
    updateSort();
    formRefreshSub(false);
}

void frmTable::cboOrder_Click() {
    strOrder = cboOrder->currentText();
    updateSort();
    formRefreshSub(false);
}

// Nothing is done while the window is minimised.
void frmTable::formClockTick() {
    if (isMinimized())
        return;
    // A pass that redraws nothing still records a move made since.
    recordPlace();
    bool changed = false;
    // Only rows that had a time-till on the last pass are recomputed.
    trapped("frmTable.computeTimeTill", [this, &changed] { changed = computeTimeTill(m_timedRows); });
    trapped("frmTable.fitGrid", [this, changed] { refitAfterTick(changed); });
}

void frmTable::formRefreshSub(bool bolResetRows) {
    grdDataGrid->setUpdatesEnabled(false);
    // The top row is restored after the rebuild. A top row of 0, or one beyond the new rows(),
    // becomes 1.
    const int top = grdDataGrid->topRow();
    trapped("frmTable.setColumnPositions", [this] { setColumnPositions(); });
    trapped("frmTable.loadGroupMembers", [this] { fillGrid(); });
    // This step is not trapped.
    applyRowsRule(bolResetRows);
    trapped("frmTable.formatGrid", [this] { formatGrid(); });
    trapped("frmTable.computeTimeTill", [this] { computeTimeTill(everyRow()); });
    trapped("frmTable.colorNames", [this] { colorNames(); });
    trapped("frmTable.fitGrid", [this] { fitGrid(); });
    grdDataGrid->setTopRow(top < grdDataGrid->rows() && top > 0 ? top : 1);
    grdDataGrid->setUpdatesEnabled(true);
}

void frmTable::setColumnPositions() {
    recTableView = parseTableView(gobjMyPreferences.strTableView);
    m_columns = statusColumnLayout(recTableView, gobjMyPreferences.mbNameLastFirst);
}

// The grid is refilled from loadGroupMembers, sorted by strSortBy, ascending unless the order is
// Descending.
void frmTable::fillGrid() {
    m_members.clear();
    strFilter = filterText(fieldG2, strGroupDisplayName);
    m_members = loadGroupMembers(strGroupDisplayName, gobjMyPreferences.lngUserID);
    updateSort();
    sortMembers(m_members, strSortBy, strOrder != kDescending);

    QStringList headers(kGridColumns);
    // Headers and cells go to each column's gridColumn. A gridColumn outside 0 to kGridColumns-1
    // gets no header and no text.
    for (const StatusColumnLayout& column : m_columns)
        if (column.gridColumn >= 0 && column.gridColumn < kGridColumns)
            headers[column.gridColumn] = column.header;
    grdDataGrid->setHeaders(headers);
    QList<QStringList> rows;
    rows.reserve(m_members.size());
    for (const StatusMember& member : m_members) {
        QStringList texts(kGridColumns);
        for (int k = 0; k < kStatusColumns; ++k) {
            const int at = m_columns[std::size_t(k)].gridColumn;
            if (at >= 0 && at < kGridColumns)
                texts[at] = memberText(member, StatusColumn(k), gobjMyPreferences.mbNameLastFirst);
        }
        rows.append(texts);
    }
    // An empty group still gets one blank row.
    if (m_members.isEmpty())
        rows.append(QStringList());
    grdDataGrid->setRowTexts(std::move(rows));
}

void frmTable::applyRowsRule(bool bolResetRows) {
    // Nothing changes when the member count is unchanged, unless a reset is requested outside a
    // refresh. For example, a group change that leaves 12 members and runs outside a refresh sets
    // the maximum to 12 and the rows to the smaller of intMaxNamesPerScreen and 12.
    if (txtMembers->text() == QString::number(memberCount()) && !(bolResetRows && !bolRefreshing))
        return;
    const QSignalBlocker blocker(txtRows);
    txtRows->setMaximum(memberCount());
    txtMembers->setText(QString::number(memberCount()));
    txtRows->setValue(qMin(gobjMyPreferences.intMaxNamesPerScreen, memberCount()));
}

void frmTable::formatGrid() {
    for (const StatusColumnLayout& column : m_columns) {
        grdDataGrid->setColumnWidthTwips(column.gridColumn, column.widthTwips);
        // A memo holds up to 245 characters: it keeps its width and shows cut rather than push the window wide.
        grdDataGrid->setColumnMaxWidthTwips(column.gridColumn, &column == &m_columns[Memo] ? column.widthTwips : 0);
        grdDataGrid->setColumnAlignment(column.gridColumn,
                                        column.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The scroll bar shows only when fewer rows are asked for than there are members. For example,
    // 8 rows for 12 members shows the bar and sizes the grid for 8 rows; 20 rows for 12 members
    // sizes it for 12.
    const int rows = txtRows->value();
    const bool scrolls = rows < memberCount();
    grdDataGrid->setVerticalScrollBarShown(scrolls);
    m_shownRows = scrolls ? rows : memberCount();
}

void frmTable::fitGrid() {
    grdDataGrid->fitColumnWidths();
    sizeGrid();
}

// If the font or any column width has changed since the last sizeGrid, the whole grid is refit.
// Otherwise only the time-till column is refit, and only when its text changed.
void frmTable::refitAfterTick(bool bolTimeTillChanged) {
    if (grdDataGrid->font() != m_fittedFont || columnWidths() != m_fittedWidths) {
        fitGrid();
        return;
    }
    if (!bolTimeTillChanged)
        return;
    grdDataGrid->fitColumnWidth(m_columns[TimeTill].gridColumn);
    sizeGrid();
}

// The widths and font are saved here so that refitAfterTick can tell whether something has changed
// since.
void frmTable::sizeGrid() {
    grdDataGrid->setFixedSize(grdDataGrid->widthForColumns(), grdDataGrid->heightForRows(m_shownRows));
    m_fittedWidths = columnWidths();
    m_fittedFont = grdDataGrid->font();
}

// A hidden column counts as 0, so hiding or showing a column shows up as a change.
QList<int> frmTable::columnWidths() const {
    QList<int> widths;
    for (int column = 0; column < grdDataGrid->columnCount(); ++column)
        widths.append(grdDataGrid->isColumnHidden(column) ? 0 : grdDataGrid->columnWidth(column));
    return widths;
}

// Reads each row's back-at text. A row with no result is skipped and dropped from m_timedRows, and
// a cell is written only when its text differs. Returns whether any cell changed. The assignment
// to m_timedRows happens after the loop, so rows may be m_timedRows itself.
bool frmTable::computeTimeTill(const QList<int>& rows) {
    const int column = m_columns[TimeTill].gridColumn;
    const int backAt = m_columns[BackAt].gridColumn;
    const QDateTime at = now();
    QList<int> timed;
    bool changed = false;
    for (int row : rows) {
        // The :: reaches the free function; the member function of the same name would otherwise
        // be called.
        const std::optional<QString> till = ::computeTimeTill(grdDataGrid->text(row, backAt), at);
        if (!till)
            continue;
        timed.append(row);
        if (*till != grdDataGrid->text(row, column)) {
            grdDataGrid->setText(row, column, *till);
            changed = true;
        }
    }
    m_timedRows = std::move(timed);
    return changed;
}

// Rows 1 to memberCount; for example, 3 members give {1, 2, 3}.
QList<int> frmTable::everyRow() const {
    QList<int> rows(memberCount());
    std::iota(rows.begin(), rows.end(), 1);
    return rows;
}

// Each name cell's background comes from the status text in its own row.
void frmTable::colorNames() {
    const int name = m_columns[ShownName].gridColumn;
    const int status = m_columns[Status].gridColumn;
    const QColor text = grdDataGrid->palette().color(QPalette::Text);
    for (int row = 1; row <= memberCount(); ++row)
        grdDataGrid->setCellColours(row, name, keyColour(grdDataGrid->text(row, status)), text);
}

void frmTable::grdDataGrid_MouseDown(Qt::MouseButton button, int row, const QPoint& globalPosition) {
    trapped("frmTable.grdDataGrid_MouseDown", [&] {
        // Rows outside the members, such as the header or the blank row of an empty group, are
        // ignored.
        if (row < 1 || row > memberCount())
            return;
        // setCurrentCell counts rows from 0, while text() counts them from 1.
        grdDataGrid->setCurrentCell(row - 1, m_columns[ShownName].gridColumn);
        const QString name = grdDataGrid->text(row, m_columns[ShownName].gridColumn);
        // A right click shows the user pop-up at the pointer. A left click opens the control panel
        // with this name selected, and only for a status administrator.
        prepareUserPopUp(name, button == Qt::RightButton);
        if (button == Qt::RightButton) {
            statusBoardHost().showUserPopUp(globalPosition);
            return;
        }
        if (!isStatusAdministrator())
            return;
        statusBoardHost().showControlPanel();
        statusBoardHost().selectInControlPanel(name);
    });
}
