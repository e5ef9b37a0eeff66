/*
 * Runs the Vacation/Holiday Manager window, whose first tab lists one chosen user's vacation
 * entries and whose second tab is a HolidayPage. The user combo picks whose entries are shown;
 * fillScheduleGrid, formatScheduleGrid and colorScheduleRows then rebuild the grid from m_entries
 * in that order. lngSelectedRow holds the highlighted row, and every rebuild resets it to 0. Add
 * and Edit hand off to the vacation entry editor, which calls back through
 * setVacationScheduleChanged to reread and redraw. Delete stores the change itself and then starts
 * a refresh pass, which may close this window.
 */
#include "vacation/widgets/frmVacationManager.h"

#include "admin/rights.h"
#include "admin/usernames.h"
#include "bulletin/widgets/mdichild.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/modBrevantixGets.h"
#include "mainwindow/neighbours.h"
#include "platform/boxes.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/refreshrequest.h"
#include "toolkit/widgets/colours.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/listgrid.h"
#include "toolkit/widgets/twips.h"
#include "util/trap.h"
#include "vacation/widgets/entryeditor.h"
#include "vacation/widgets/holidaypage.h"
#include "vacation/widgets/vacationcontrols.h"
#include "vacation/widgets/vacationeditor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Cleared by QPointer when the manager is destroyed; instance() also requires it to be loaded.
QPointer<frmVacationManager> g_vacationManager;

// Column 0 is an empty leading column. colID holds the entry's ID, and Edit and Delete read it
// back from the selected row.
enum ScheduleColumn { colFrom = 1, colTo, colApprovedBy, colID };

// The grid shows this many entries before it scrolls.
constexpr int kVisibleRows = 11;

// First combo item. Its data, -3, is also what chosenUserID returns while it is selected.
const QString kNoUser = QStringLiteral("<select user>");

QColor scheduleHeaderBack() {
    return bgrColour(0xFF8080);
}

QColor scheduleHeaderFore() {
    return bgrColour(0xFFFFFF);
}

// A 1400-twip colour-key box used in the footer legend.
QLineEdit* scheduleKey(QWidget* parent, const char* name, const QString& text) {
    return makeColourKey(parent, name, text, 1400);
}

void warnManager(const QString& text) {
    msgBox(text, BoxButtons::OK, BoxIcon::Exclamation);
}

const QString kNoRight = QStringLiteral("You do not have permission to manage vacations and holidays.");

} // namespace

frmVacationManager::frmVacationManager(QWidget* parent)
    : QWidget(parent), FormWindow(this), tbsVacaManager(new QTabWidget(this)), pctVacaManager0(new QWidget),
      pctVacaManager1(new HolidayPage), cboUser(new QComboBox(pctVacaManager0)),
      cmdAddVacation(makeButton(pctVacaManager0, "cmdAddVacation", QStringLiteral("Add "))),
      grdSchedule(new ListGrid(pctVacaManager0)), pctFooter(new QWidget(pctVacaManager0)),
      txtColorKeyPast(scheduleKey(pctFooter, "txtColorKeyPast", QStringLiteral("Past Vacation"))),
      txtColorKeyCurrent(scheduleKey(pctFooter, "txtColorKeyCurrent", QStringLiteral("Current Vacation"))),
      txtColorKeyFuture(scheduleKey(pctFooter, "txtColorKeyFuture", QStringLiteral("Future Vacation"))),
      cmdDeleteVacation(makeButton(pctFooter, "cmdDeleteVacation", QStringLiteral("Delete"))),
      cmdEditVacation(makeButton(pctFooter, "cmdEditVacation", QStringLiteral("Edit"))),
      cmdLastVS(makeButton(pctFooter, "cmdLastVS", QStringLiteral("Last Cur. V.S."))),
      cmdCancel(makeButton(this, "cmdCancel", QStringLiteral("&Cancel"))),
      cmdOK(makeButton(this, "cmdOK", QStringLiteral("&OK"))), mnuVACAPopUp(new QMenu(this)) {
    setObjectName(QStringLiteral("frmVacationManager"));
    setWindowTitle(QStringLiteral("Vacation/Holiday Manager"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/brevantix.png")));
    // Set before loadForm so that instance() and formShow can find this window as soon as it
    // counts as loaded.
    g_vacationManager = this;

    tbsVacaManager->setObjectName(QStringLiteral("tbsVacaManager"));
    pctVacaManager0->setObjectName(QStringLiteral("pctVacaManager0"));
    pctVacaManager1->setObjectName(QStringLiteral("pctVacaManager1"));
    tbsVacaManager->addTab(pctVacaManager0, QStringLiteral("Vacations"));
    tbsVacaManager->addTab(pctVacaManager1, QStringLiteral("Holidays"));

    QLabel* lblHeader = makeLabel(pctVacaManager0, "lblHeader", QStringLiteral("Add/Edit/Delete Scheduled Vacations"));
    QFont bold = lblHeader->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    lblHeader->setFont(bold);
    QLabel* lblUser = makeLabel(pctVacaManager0, "lblUser", QStringLiteral("User"));
    cboUser->setObjectName(QStringLiteral("cboUser"));
    cboUser->setMinimumWidth(twips(3135));
    QLabel* lblVacationSchedule =
        makeLabel(pctVacaManager0, "lblVacationSchedule", QStringLiteral("Vacation Schedule"));
    cmdAddVacation->setMinimumSize(twipsSize(1095, 315));

    grdSchedule->setObjectName(QStringLiteral("grdSchedule"));
    grdSchedule->setHeaders(
        {QString(), QStringLiteral("From"), QStringLiteral("To"), QStringLiteral("Approved By"), QStringLiteral("ID")});
    grdSchedule->setHeaderColours(scheduleHeaderBack(), scheduleHeaderFore());
    grdSchedule->setHeaderBold(true);
    grdSchedule->setShowGrid(false);
    grdSchedule->setNativeHighlight(false);
    // Only key presses are taken from the grid; its mouse presses arrive through the
    // ListGrid::mouseDown signal instead.
    grdSchedule->installEventFilter(this);

    pctFooter->setObjectName(QStringLiteral("pctFooter"));
    auto* keys = new QVBoxLayout;
    keys->setSpacing(0);
    for (QLineEdit* key : {txtColorKeyPast, txtColorKeyCurrent, txtColorKeyFuture})
        keys->addWidget(key);
    QLabel* lblFooter1 = makeLabel(pctFooter, "lblFooter1", QStringLiteral("Left click to select"));
    QLabel* lblFooter2 = makeLabel(pctFooter, "lblFooter2", QStringLiteral("Right click to select and view options"));
    lblFooter2->setWordWrap(true);
    lblFooter2->setMinimumWidth(twips(1455));
    auto* hints = new QVBoxLayout;
    hints->addWidget(lblFooter1);
    hints->addWidget(lblFooter2);
    hints->addStretch();
    // Hidden, but still connected to cmdLastVS_Click.
    cmdLastVS->hide();
    auto* rowButtons = new QHBoxLayout;
    for (QPushButton* button : {cmdDeleteVacation, cmdEditVacation}) {
        button->setMinimumSize(twipsSize(1095, 315));
        rowButtons->addWidget(button);
    }
    auto* footerButtons = new QVBoxLayout;
    footerButtons->addLayout(rowButtons);
    footerButtons->addStretch();
    auto* footer = new QHBoxLayout(pctFooter);
    footer->setContentsMargins(0, 0, 0, 0);
    footer->setSpacing(twips(240));
    footer->addLayout(keys);
    footer->addLayout(hints, 1);
    footer->addLayout(footerButtons);

    auto* userRow = new QHBoxLayout;
    userRow->addWidget(lblUser);
    userRow->addWidget(cboUser);
    userRow->addStretch();
    auto* scheduleRow = new QHBoxLayout;
    scheduleRow->addWidget(lblVacationSchedule);
    scheduleRow->addStretch();
    scheduleRow->addWidget(cmdAddVacation);
    auto* page = new QVBoxLayout(pctVacaManager0);
    page->setContentsMargins(twips(120), twips(120), twips(120), twips(120));
    page->addWidget(lblHeader);
    page->addLayout(userRow);
    page->addLayout(scheduleRow);
    page->addWidget(grdSchedule, 0, Qt::AlignLeft);
    page->addStretch();
    page->addWidget(pctFooter);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {cmdCancel, cmdOK}) {
        button->setMinimumSize(twipsSize(1095, 315));
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(240), twips(240), twips(240), twips(180));
    // The window takes exactly the size of its contents, so formatScheduleGrid's fixed grid size
    // together with fitFrame resizes the whole frame.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(tbsVacaManager);
    layout->addLayout(buttons);

    QAction* mnuVACAedit = mnuVACAPopUp->addAction(QStringLiteral("Edit..."));
    QAction* mnuVACADelete = mnuVACAPopUp->addAction(QStringLiteral("Delete"));
    mnuVACAPopUp->setObjectName(QStringLiteral("mnuVACAPopUp"));
    mnuVACAPopUp->setTitle(QStringLiteral("Vacation PUM"));
    mnuVACAedit->setObjectName(QStringLiteral("mnuVACAedit"));
    mnuVACADelete->setObjectName(QStringLiteral("mnuVACADelete"));
    connect(mnuVACAedit, &QAction::triggered, this, &frmVacationManager::cmdEditVacation_Click);
    connect(mnuVACADelete, &QAction::triggered, this, &frmVacationManager::cmdDeleteVacation_Click);

    setCancelButton(this, cmdCancel);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { formClose(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmVacationManager::cmdOK_Click);
    connect(cmdAddVacation, &QPushButton::clicked, this, &frmVacationManager::cmdAddVacation_Click);
    connect(cmdEditVacation, &QPushButton::clicked, this, &frmVacationManager::cmdEditVacation_Click);
    connect(cmdDeleteVacation, &QPushButton::clicked, this, &frmVacationManager::cmdDeleteVacation_Click);
    connect(cmdLastVS, &QPushButton::clicked, this, &frmVacationManager::cmdLastVS_Click);
    connect(cboUser, &QComboBox::activated, this, &frmVacationManager::cboUser_Click);
    connect(grdSchedule, &ListGrid::mouseDown, this,
            [this](Qt::MouseButton button, int row, int, const QPoint& global) {
                grdSchedule_MouseDown(button, row, global);
            });
    // A double-click edits; it acts on the row the preceding mouse-down selected.
    connect(grdSchedule, &ListGrid::cellDoubleClicked, this, &frmVacationManager::cmdEditVacation_Click);
    // A click on the page, a label, the footer or a colour key clears the selection.
    for (QWidget* plain :
         std::initializer_list<QWidget*>{this, pctVacaManager0, lblHeader, lblUser, lblVacationSchedule, lblFooter1,
                                         lblFooter2, pctFooter, txtColorKeyPast, txtColorKeyCurrent, txtColorKeyFuture})
        plain->installEventFilter(this);

    loadForm();
    // The entry editor redraws the schedule after every change it stored.
    setVacationScheduleChanged([manager = QPointer<frmVacationManager>(this)] {
        if (manager && manager->isLoaded()) {
            manager->reBindVacation();
            manager->formLocalRefresh();
        }
    });
    // The schedule is read before loadUserList, because loadUserList ends in cboUser_Click, which
    // fills the grid from m_entries. formRefresh may already close the window when the vacation
    // system is off, so the local redraw runs only if it is still loaded.
    trapped("frmVacationManager load", [&] {
        reBindVacation();
        loadUserList();
        formRefresh();
        if (isLoaded())
            formLocalRefresh();
        pctVacaManager1->loadPage();
    });
}

frmVacationManager* frmVacationManager::formShow(QMdiArea* mdiArea) {
    // Checked before the open window is brought forward, so a user without the right never reaches
    // it.
    if (!isFullAdministrator()) {
        warnManager(kNoRight);
        return nullptr;
    }
    return trapped("frmVacationManager::formShow", static_cast<frmVacationManager*>(nullptr), [&] {
        if (frmVacationManager* open = instance()) {
            bringForward(open);
            return open;
        }
        auto* manager = new frmVacationManager;
        // The constructor's formRefresh has closed it, so there is nothing to show and the object
        // is deleted here.
        if (!manager->isLoaded()) { // the vacation system is off
            delete manager;
            return static_cast<frmVacationManager*>(nullptr);
        }
        // From now on, closing the window deletes it.
        manager->setDeleteOnUnload(true);
        if (mdiArea) {
            QMdiSubWindow* sub = addToMdiArea(manager, mdiArea, true);
            sub->show();
        } else {
            manager->show();
        }
        return manager;
    });
}

frmVacationManager* frmVacationManager::instance() {
    return g_vacationManager && g_vacationManager->isLoaded() ? g_vacationManager.data() : nullptr;
}

void frmVacationManager::formUnload() {
    // Drops the callback so the entry editor stops redrawing a window that is going away.
    setVacationScheduleChanged(nullptr);
    releaseFrame(this);
}

void frmVacationManager::formRefresh() {
    trapped("frmVacationManager::formRefresh", [&] {
        // The holiday "Add" button is usable only while the database connection is not closed.
        pctVacaManager1->setAddEnabled(gcnDatabase.state() != Connection::adStateClosed);
        if (!gobjDBAdmin.mbEnableVacationSystem || !isFullAdministrator())
            formClose();
    });
}

void frmVacationManager::reBindVacation() {
    // If the read yields nothing, the previous m_entries are kept unchanged.
    if (auto entries = readScheduleEntries())
        m_entries = std::move(*entries);
}

void frmVacationManager::loadUserList() {
    // Signals stay blocked while the combo is emptied and refilled; cboUser_Click is called once
    // explicitly at the end instead.
    const QSignalBlocker quiet(cboUser);
    cboUser->clear();
    // Added outside the trapped block, so the placeholder is there even when reading the user list
    // fails.
    cboUser->addItem(kNoUser, -3);
    trapped("loadUserList", [&] {
        for (qint32 id : listedUserIDs())
            cboUser->addItem(getUserName(id), id);
    });
    cboUser->setCurrentIndex(0);
    cboUser_Click();
}

qint32 frmVacationManager::chosenUserID() const {
    return cboUser->currentIndex() > 0 ? cboUser->currentData().toInt() : -3;
}

void frmVacationManager::cboUser_Click() {
    // Add, Edit and Delete are enabled only when a real user is chosen, meaning index 0 is not
    // current.
    const bool chosen = cboUser->currentIndex() > 0;
    for (QPushButton* button : {cmdAddVacation, cmdEditVacation, cmdDeleteVacation})
        button->setEnabled(chosen);
    fillScheduleGrid();
    formatScheduleGrid();
    // Uses the key colours as they currently stand; setColorKey runs only in formLocalRefresh.
    colorScheduleRows();
    lngSelectedRow = 0;
}

void frmVacationManager::fillScheduleGrid() {
    m_shown = userSchedule(m_entries, chosenUserID());
    QList<QStringList> rows;
    for (const ScheduleEntry& entry : m_shown)
        rows.append({QString(), scheduleDayText(entry.strDateFrom), scheduleDayText(entry.strDateTo),
                     getUserNameFromDB(entry.lngApproverID), QString::number(entry.lngID)});
    // An empty schedule still gets one blank row. It has no ID text, so Delete's toInt fails on it
    // and nothing can be selected there.
    if (m_shown.empty())
        rows.append(QStringList());
    grdSchedule->setRowTexts(std::move(rows));
}

void frmVacationManager::formatScheduleGrid() {
    // Twips per column, from column 0 through colID. Both ends are set to 0 before
    // fitColumnWidths.
    const int widths[] = {0, 1800, 1750, 1800, 0};
    for (int column = 0; column < int(std::size(widths)); ++column)
        grdSchedule->setColumnWidthTwips(column, widths[column]);
    grdSchedule->fitColumnWidths();
    const int count = int(m_shown.size());
    // For example, 14 entries give a scroll bar and a height of 11 rows, while 4 entries give no
    // scroll bar and a height of 4 rows.
    const bool scrolls = count > kVisibleRows;
    grdSchedule->setVerticalScrollBarShown(scrolls);
    grdSchedule->setFixedSize(grdSchedule->widthForColumns(),
                              grdSchedule->heightForRows(scrolls ? kVisibleRows : count));
    fitFrame(this);
}

void frmVacationManager::setColorKey() {
    const QColor back = grdSchedule->palette().color(QPalette::Base);
    const QColor fore = grdSchedule->palette().color(QPalette::Text);
    // With the colour-coding preference off, all three keys use the grid's plain text colour, so
    // past, current and future rows look alike.
    const bool coded = gobjMyPreferences.mbColorCodeMessage;
    paintColourKey(txtColorKeyPast, back, coded ? bgrColour(0x0) : fore);
    paintColourKey(txtColorKeyCurrent, back, coded ? bgrColour(0x8000) : fore);
    paintColourKey(txtColorKeyFuture, back, coded ? bgrColour(0xC0) : fore);
}

void frmVacationManager::colorScheduleRows() {
    // Indexed by vacationCategory, in this order: past, current, future. The row colours are read
    // back from these keys, so setColorKey must have painted them first.
    const QLineEdit* keys[] = {txtColorKeyPast, txtColorKeyCurrent, txtColorKeyFuture};
    for (int row = 1; row <= int(m_shown.size()); ++row) {
        const QLineEdit* key = keys[int(vacationCategory(m_shown[std::size_t(row - 1)]))];
        grdSchedule->setRowColours(row, key->palette().color(QPalette::Base), key->palette().color(QPalette::Text));
    }
}

void frmVacationManager::formLocalRefresh() {
    trapped("frmVacationManager::formLocalRefresh", [&] {
        // A minimised window is not redrawn; the next refresh after it is restored catches up.
        if (frameOf(this)->isMinimized())
            return;
        setColorKey();
        // Painting is suspended while the rows are rebuilt and recoloured, and resumed at the end.
        grdSchedule->setUpdatesEnabled(false);
        const int top = grdSchedule->topRow();
        fillScheduleGrid();
        formatScheduleGrid();
        colorScheduleRows();
        lngSelectedRow = 0;
        // The earlier top row is kept if it still exists. For example, with top 9 and a refilled
        // grid of 6 rows, it falls back to 1.
        grdSchedule->setTopRow(top > 0 && top < grdSchedule->rows() ? top : 1);
        grdSchedule->setUpdatesEnabled(true);
    });
}

void frmVacationManager::unselectItem() {
    lngSelectedRow = 0;
    formLocalRefresh();
}

void frmVacationManager::selectScheduleRow(int row) {
    // Redrawing first removes any earlier highlight, because every row gets its category colour
    // again.
    unselectItem();
    // Row 1 of an empty schedule is its blank row, so it stays unselected.
    if (m_shown.empty() || row < 1 || row > int(m_shown.size()))
        return;
    lngSelectedRow = row;
    // The selected row is marked with the header's colours.
    grdSchedule->setRowColours(row, scheduleHeaderBack(), scheduleHeaderFore());
    grdSchedule->setFocus();
}

void frmVacationManager::grdSchedule_MouseDown(Qt::MouseButton button, int row, const QPoint& globalPosition) {
    // A negative row means the press did not fall on any row; row 0 is the header, and clicking it
    // clears the selection.
    if (row < 0)
        return;
    if (row == 0) {
        unselectItem();
        return;
    }
    selectScheduleRow(row);
    // The menu opens only if the row really became selected, so a right-click on the blank row of
    // an empty schedule shows nothing.
    if (lngSelectedRow > 0 && button == Qt::RightButton)
        mnuVACAPopUp->popup(globalPosition);
}

bool frmVacationManager::grdSchedule_KeyDown(int key) {
    // The last selectable row is the smaller of the data rows and the entries. With an empty
    // schedule that is min(1, 0) = 0.
    return handleListGridKey(key, lngSelectedRow, qMin(grdSchedule->rows() - 1, int(m_shown.size())),
                             {.moveTo = [this](int row) { selectScheduleRow(row); },
                              .open = [this] { cmdEditVacation_Click(); },
                              .remove = [this] { cmdDeleteVacation_Click(); }});
}

bool frmVacationManager::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdSchedule && event->type() == QEvent::KeyPress)
        return grdSchedule_KeyDown(static_cast<QKeyEvent*>(event)->key());
    // A press on the page, a label, the footer or a key clears the selection. Returning false
    // still lets the press reach the widget.
    if (watched != grdSchedule && event->type() == QEvent::MouseButtonPress) {
        unselectItem();
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

void frmVacationManager::cmdAddVacation_Click() {
    if (cboUser->currentIndex() <= 0)
        return;
    if (!isFullAdministrator()) {
        warnManager(kNoRight);
        return;
    }
    // The editor gets the user's display name, as shown in the combo.
    vacationEntryEditor().formOpenAdd(cboUser->currentText(), window());
}

void frmVacationManager::cmdEditVacation_Click() {
    if (lngSelectedRow == 0) {
        warnManager(QStringLiteral("Please select a vacation entry to edit"));
        return;
    }
    if (!isFullAdministrator()) {
        warnManager(kNoRight);
        return;
    }
    const qint32 id = grdSchedule->text(lngSelectedRow, colID).toInt();
    vacationEntryEditor().formOpenEdit(id, window());
}

void frmVacationManager::cmdDeleteVacation_Click() {
    if (lngSelectedRow == 0) {
        warnManager(QStringLiteral("Please select a vacation entry to delete"));
        return;
    }
    // Kept in a local variable because formLocalRefresh, further down, resets lngSelectedRow to 0.
    const int remembered = lngSelectedRow;
    if (msgBox(QStringLiteral("Are you sure you want to delete this vacation entry?"), BoxButtons::YesNo,
               BoxIcon::Question) != BoxResult::Yes)
        return;
    // The right is checked only after confirmation, so the answer given in the dialog cannot
    // outlive a lost right.
    if (!isFullAdministrator()) {
        warnManager(kNoRight);
        return;
    }
    bool ok = false;
    const qint32 id = grdSchedule->text(remembered, colID).toInt(&ok);
    // Blank or non-numeric ID text counts as a failed delete.
    if (!ok || !deleteVacationSchedule(id)) {
        warnManager(QStringLiteral("The vacation could not be deleted.  Please try again.  If the problem persists, "
                                   "please contact your Network Administrator."));
        return;
    }
    // The refresh pass can close this window when the right or the vacation system is gone, and
    // closing deletes it; self tells whether it still exists.
    const QPointer<frmVacationManager> self(this);
    reBindVacation();
    if (gobjDBAdmin.mbAutoUpdateVacation)
        passJobs().checkAutoUpdateVacation();
    refreshPass().formRefreshAll(false);
    if (!self || !isLoaded())
        return;
    // The row at the deleted entry's place in the refilled grid, or its last row.
    formLocalRefresh();
    // For example, deleting row 3 of 3 selects the new row 2. Deleting the only entry passes 0,
    // which leaves nothing selected.
    selectScheduleRow(qMin(remembered, int(m_shown.size())));
}

void frmVacationManager::cmdLastVS_Click() {
    msgBox(QString::number(passJobs().getCurrentVacationScheduleID(chosenUserID())));
}

void frmVacationManager::cmdOK_Click() {
    // Only asks if the holiday page has pending changes. It closes on 6 (saved) or 7 (nothing to
    // save, or the user declined) and stays open on 2.
    const int result = pctVacaManager1->saveHolidayChanges(true);
    if (result == 6 || result == 7)
        formClose();
}
