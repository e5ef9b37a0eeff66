/*
 * Shows a vacation calendar for one group: each member is a row, each of kDayCount days from
 * m_start is a column, and each cell is marked as vacation, holiday or non-workday. formRefresh
 * reads the colour and rights settings into the key boxes and lngMonthColors, then calls
 * localFormRefresh. localFormRefresh runs fillNameGrid (reload data, one row per member),
 * setTableSize (day numbers, widths, height, date labels) and colorCode (header bands and cell
 * marks), in that order. The navigation buttons and the group combo change only m_start or
 * m_groupID and call localFormRefresh, so they skip the settings step. colorCode depends on the
 * colours formRefresh set and on the members fillNameGrid loaded.
 */
#include "vacation/widgets/frmVacationCalendar.h"

#include "bulletin/widgets/mdichild.h"
#include "platform/clock.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "toolkit/widgets/colours.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/listgrid.h"
#include "toolkit/widgets/twips.h"
#include "util/trap.h"
#include "vacation/widgets/frmVacationManager.h"
#include "vacation/widgets/vacationcontrols.h"
#include "vacation/widgets/vacationrequest.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using calendar::DayMark;
using calendar::kDayCount;

// The placeholder item has data -1; loadCalendarGroups leaves it selected when no group named
// "All" exists.
const QString kNoGroup = QStringLiteral("<select group>");

// Each key box is fixed at its minimum width. colorCode copies a key's text and base colour into
// every cell carrying that mark.
QLineEdit* calendarKey(QWidget* parent, const char* name, const QString& text) {
    QLineEdit* key = makeColourKey(parent, name, text, 255);
    key->setAlignment(Qt::AlignCenter);
    key->setFixedWidth(key->minimumWidth());
    return key;
}

// The width fits the sample date text plus a small margin, so the labels keep one width as the
// dates change.
QLabel* dateLabel(QWidget* parent, const char* name) {
    QLabel* label = makeBoldLabel(parent, name, QString());
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("From: Wed. Sep. 30, 2000")) +
                           twips(60));
    return label;
}

// The C locale keeps the day and month abbreviations independent of the system language.
QString periodText(const QDate& day) {
    return QLocale::c().toString(day, QStringLiteral("ddd. MMM. dd, yyyy"));
}

// Month bands of the header with colour coding: the quarters' first, second and third months.
QColor monthBand(int month) {
    // Months 1, 4, 7 and 10 give 0, and so on. Example: May is (5 - 1) % 3 = 1, the second band.
    switch ((month - 1) % 3) {
    case 0:
        return bgrColour(0xC0E0FF);
    case 1:
        return bgrColour(0xC0C0FF);
    default:
        return bgrColour(0xFFC0FF);
    }
}

} // namespace

// Members are initialized in declaration order. The footer keys, status label and buttons take
// pctFooter as their parent, so it must be constructed before them.
frmVacationCalendar::frmVacationCalendar(QWidget* parent)
    : QWidget(parent), FormWindow(this), cboGroupList(new QComboBox(this)), lblFromDate(dateLabel(this, "lblFromDate")),
      lblToDate(dateLabel(this, "lblToDate")), grdNames(new ListGrid(this)), pctFooter(new QWidget(this)),
      txtColorKeyWeekend(calendarKey(pctFooter, "txtColorKeyWeekend", QStringLiteral("N"))),
      txtColorKeyVacation(calendarKey(pctFooter, "txtColorKeyVacation", QStringLiteral("V"))),
      txtColorKeyHoliday(calendarKey(pctFooter, "txtColorKeyHoliday", QStringLiteral("H"))),
      lblStatus(makeLabel(pctFooter, "lblStatus", QString())),
      cmdEditVacation(makeButton(pctFooter, "cmdEditVacation", QStringLiteral("&Edit Vacation..."))),
      cmdVacationRequest(makeButton(pctFooter, "cmdVacationRequest", QString())),
      cmdClose(makeButton(pctFooter, "cmdClose", QStringLiteral("&Close"))) {
    setObjectName(QStringLiteral("frmVacationCalendar"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/brevantix.png")));

    cboGroupList->setObjectName(QStringLiteral("cboGroupList"));
    cboGroupList->setMinimumWidth(twips(3135));
    auto* top = new QGridLayout;
    top->addWidget(makeLabel(this, "Label1", QStringLiteral("Display")), 0, 0);
    top->addWidget(cboGroupList, 0, 1, 1, 2, Qt::AlignLeft);
    top->addWidget(lblFromDate, 1, 1, Qt::AlignRight);
    auto* navigation = new QHBoxLayout;
    // Each navigation button is built from a name, a caption and a member-function pointer to its
    // click handler.
    struct Step {
        const char* name;
        const char* text;
        void (frmVacationCalendar::*click)();
    };
    for (const Step& step : {Step{"cmd5WeekBack", "|<<", &frmVacationCalendar::cmd5WeekBack_Click},
                             Step{"cmdWeekBack", "<<", &frmVacationCalendar::cmdWeekBack_Click},
                             Step{"cmdToday", "| |", &frmVacationCalendar::cmdToday_Click},
                             Step{"cmdWeekForward", ">>", &frmVacationCalendar::cmdWeekForward_Click},
                             Step{"cmd5WeekForward", ">>|", &frmVacationCalendar::cmd5WeekForward_Click}}) {
        QPushButton* button = makeButton(this, step.name, QString::fromLatin1(step.text));
        button->setMinimumSize(twipsSize(495, 315));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, step.click);
        navigation->addWidget(button);
    }
    top->addLayout(navigation, 1, 2);
    top->addWidget(lblToDate, 1, 3);
    top->setColumnStretch(4, 1);

    grdNames->setObjectName(QStringLiteral("grdNames"));
    // Column 0 holds names and columns 1 to kDayCount hold days. The day captions start empty;
    // setTableSize writes the day numbers into row 0.
    QStringList headers{QString()};
    for (int column = 1; column <= kDayCount; ++column)
        headers << QString();
    grdNames->setHeaders(headers);
    for (int column = 1; column <= kDayCount; ++column)
        grdNames->setColumnAlignment(column, Qt::AlignCenter);
    grdNames->setShowGrid(true);
    grdNames->setNativeHighlight(false);
    grdNames->setFocusPolicy(Qt::NoFocus);
    // Fixed sections, so the widths set in setTableSize stay as set.
    grdNames->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    pctFooter->setObjectName(QStringLiteral("pctFooter"));
    auto* keys = new QGridLayout;
    keys->setVerticalSpacing(0);
    const std::pair<QLineEdit*, QLabel*> keyRows[] = {
        {txtColorKeyWeekend, makeLabel(pctFooter, "lblWeekendColor", QStringLiteral("Non-workday"))},
        {txtColorKeyVacation, makeLabel(pctFooter, "Label3", QStringLiteral("Vacation"))},
        {txtColorKeyHoliday, makeLabel(pctFooter, "Label4", QStringLiteral("Holiday"))}};
    for (int row = 0; row < 3; ++row) {
        keys->addWidget(keyRows[row].first, row, 0);
        keys->addWidget(keyRows[row].second, row, 1);
    }
    keys->setRowStretch(3, 1);
    auto* legend = new QVBoxLayout;
    legend->setSpacing(0);
    for (const auto& [name, text] : {std::pair{"Label5", "|<<   Move calendar back 5 weeks."},
                                     {"Label6", "<<    Move calendar back 1 week."},
                                     {"Label9", "| |     Return calendar to starting position."},
                                     {"Label7", ">>    Move calendar forward 1 week."},
                                     {"Label8", ">>|   Move calendar forward 5 weeks."}})
        legend->addWidget(makeLabel(pctFooter, name, QString::fromLatin1(text)));
    legend->addStretch();
    QFont bold = lblStatus->font();
    bold.setBold(true);
    lblStatus->setFont(bold);
    lblStatus->setMinimumWidth(twips(1455));
    for (QPushButton* button : {cmdEditVacation, cmdVacationRequest})
        button->setMinimumSize(twipsSize(2055, 315));
    cmdClose->setMinimumSize(twipsSize(1095, 315));
    auto* commands = new QGridLayout;
    // One column of commands keeps the footer no wider than the five weeks of the grid.
    commands->addWidget(cmdEditVacation, 0, 0);
    commands->addWidget(cmdVacationRequest, 1, 0);
    commands->setRowStretch(2, 1);
    commands->addWidget(cmdClose, 3, 0, Qt::AlignRight);
    auto* footer = new QHBoxLayout(pctFooter);
    footer->setContentsMargins(0, 0, 0, 0);
    footer->setSpacing(twips(240));
    footer->addLayout(keys);
    footer->addLayout(legend);
    footer->addWidget(lblStatus, 0, Qt::AlignTop);
    footer->addStretch();
    footer->addLayout(commands);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(120), twips(120), twips(120), twips(120));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top);
    layout->addWidget(grdNames, 0, Qt::AlignLeft);
    layout->addWidget(pctFooter);

    // Close is both the default and the cancel button, so Enter and Escape both close the window.
    setDefaultButton(this, cmdClose);
    setCancelButton(this, cmdClose);
    connect(cmdClose, &QPushButton::clicked, this, [this] { formClose(); });
    // Opens the manager in the same MDI area. formRefresh enables this button only for intAdmin ==
    // 2.
    connect(cmdEditVacation, &QPushButton::clicked, this, [this] { frmVacationManager::formShow(mdiAreaOf(this)); });
    connect(cmdVacationRequest, &QPushButton::clicked, this, [this] { openVacationRequest(window()); });
    // activated fires only on a user's choice, not when loadCalendarGroups sets the index.
    connect(cboGroupList, &QComboBox::activated, this, &frmVacationCalendar::cboGroupList_Click);

    // formRefresh inside the block may close the form when the vacation system is off; formShow
    // detects this through isLoaded.
    loadForm();
    trapped("frmVacationCalendar load", [&] {
        // The caption follows the setting as it is now; the command follows it when clicked.
        cmdVacationRequest->setText(gobjDBAdmin.mbVacationApprovalRequired ? QStringLiteral("Send &Vacation Request...")
                                                                           : QStringLiteral("Add &Vacation..."));
        // m_start must be set before formRefresh fills the grid.
        m_start = calendar::periodStart(today());
        loadCalendarGroups();
        formRefresh();
    });
}

// Returns nullptr, also the value passed to trapped, when the window did not stay loaded. It is
// deleted directly because delete-on-unload is only set afterwards.
frmVacationCalendar* frmVacationCalendar::formShow(QMdiArea* mdiArea) {
    return trapped("frmVacationCalendar::formShow", static_cast<frmVacationCalendar*>(nullptr), [&] {
        auto* window = new frmVacationCalendar;
        if (!window->isLoaded()) { // the vacation system is off
            delete window;
            return static_cast<frmVacationCalendar*>(nullptr);
        }
        window->setDeleteOnUnload(true);
        if (mdiArea) {
            QMdiSubWindow* sub = addToMdiArea(window, mdiArea, true);
            sub->move(0, 0);
            // Restored from minimised, it is built anew.
            connect(sub, &QMdiSubWindow::windowStateChanged, window,
                    [window](Qt::WindowStates before, Qt::WindowStates now) {
                        if ((before & Qt::WindowMinimized) && !(now & Qt::WindowMinimized))
                            window->formRefresh();
                    });
            sub->show();
        } else
            window->show();
        return window;
    });
}

void frmVacationCalendar::formUnload() {
    releaseFrame(this);
}

// Selects the first group named "All", otherwise the placeholder. Example: groups Sales, All, All
// give items placeholder(0), Sales(1), All(2), All(3), and shown is 2. Signals are blocked, so
// m_groupID and the title are set directly here.
void frmVacationCalendar::loadCalendarGroups() {
    const QSignalBlocker quiet(cboGroupList);
    cboGroupList->clear();
    cboGroupList->addItem(kNoGroup, -1);
    int shown = 0;
    for (const calendar::CalendarGroup& group : calendar::calendarGroups(gobjMyPreferences.lngUserID)) {
        cboGroupList->addItem(group.strName, group.lngID);
        // At load the global group "All".
        if (shown == 0 && group.strName == u"All")
            shown = cboGroupList->count() - 1;
    }
    cboGroupList->setCurrentIndex(shown);
    m_groupID = cboGroupList->currentData().toInt();
    setWindowTitle(QStringLiteral("Vacation Calendar: ") + cboGroupList->currentText());
}

void frmVacationCalendar::cboGroupList_Click() {
    m_groupID = cboGroupList->currentData().toInt();
    setWindowTitle(QStringLiteral("Vacation Calendar: ") + cboGroupList->currentText());
    localFormRefresh();
}

// Shifts the first day and rebuilds the grid, which also reloads vacations, holidays and members.
void frmVacationCalendar::moveBy(int days) {
    m_start = m_start.addDays(days);
    localFormRefresh();
}

void frmVacationCalendar::cmd5WeekBack_Click() {
    moveBy(-kDayCount);
}

void frmVacationCalendar::cmdWeekBack_Click() {
    moveBy(-7);
}

// Returns to the period that contains today, as set at load.
void frmVacationCalendar::cmdToday_Click() {
    m_start = calendar::periodStart(today());
    localFormRefresh();
}

void frmVacationCalendar::cmdWeekForward_Click() {
    moveBy(7);
}

void frmVacationCalendar::cmd5WeekForward_Click() {
    moveBy(kDayCount);
}

// Turns the window off when the vacation system is disabled. While minimised it skips the work.
// Otherwise it sets the colours, the status and the rights-based buttons, rebuilds the grid, and
// records the frame's position in twips.
void frmVacationCalendar::formRefresh() {
    trapped("frmVacationCalendar::formRefresh", [&] {
        if (!gobjDBAdmin.mbEnableVacationSystem) {
            formClose();
            return;
        }
        if (frameOf(this)->isMinimized())
            return;
        const QColor fixed = palette().color(QPalette::Button);
        const QColor day = grdNames->palette().color(QPalette::Base);
        const QColor text = grdNames->palette().color(QPalette::Text);
        const bool coded = gobjMyPreferences.mbColorCodeVC;
        // With colour coding off, all three keys use the plain day colour. The cells then still
        // show the key letters, but on an unmarked background.
        paintColourKey(txtColorKeyWeekend, coded ? fixed : day, text);
        paintColourKey(txtColorKeyVacation, coded ? bgrColour(0x80FFFF) : day, text);
        paintColourKey(txtColorKeyHoliday, coded ? bgrColour(0xFFC0C0) : day, text);
        // lngMonthColors must be filled before colorCode reads it; with coding off, every month
        // uses the button colour.
        for (int month = 1; month <= 12; ++month)
            lngMonthColors[std::size_t(month - 1)] = coded ? monthBand(month) : fixed;
        lblStatus->clear();
        cmdVacationRequest->setEnabled(true);
        cmdEditVacation->setEnabled(gobjMyPreferences.intAdmin == 2);
        localFormRefresh();
        const QWidget* frame = frameOf(this);
        lngFormTop = pixelsInTwips(frame->y());
        lngFormLeft = pixelsInTwips(frame->x());
    });
}

// Painting is suspended during the rebuild. The previous top row is kept only if it is still
// inside the new grid. Example: top 12, but after a group change the grid has 6 rows, so the view
// returns to row 1.
void frmVacationCalendar::localFormRefresh() {
    trapped("frmVacationCalendar::localFormRefresh", [&] {
        grdNames->setUpdatesEnabled(false);
        const int top = grdNames->topRow();
        fillNameGrid();
        setTableSize();
        colorCode();
        grdNames->setTopRow(top > 0 && top < grdNames->rows() ? top : 1);
        grdNames->setUpdatesEnabled(true);
    });
}

// Reloads all vacations, holidays and group members on every rebuild. Only the name column is
// filled here; colorCode writes the day cells.
void frmVacationCalendar::fillNameGrid() {
    m_vacations = calendar::scheduledVacations();
    m_holidays = calendar::storedHolidays();
    m_members = calendar::groupMembers(m_groupID);
    QList<QStringList> rows;
    rows.reserve(qsizetype(m_members.size()));
    for (const calendar::CalendarMember& member : m_members)
        rows.append({member.strName});
    grdNames->setRowTexts(std::move(rows));
}

// Widths are set in twips and fitted to content, then every day column is set to the same narrow
// width: the larger of 250 twips and the width of "30" plus 6 pixels.
void frmVacationCalendar::setTableSize() {
    grdNames->setColumnWidthTwips(0, 1800);
    for (int column = 1; column <= kDayCount; ++column) {
        grdNames->setText(0, column, QString::number(m_start.addDays(column - 1).day()));
        grdNames->setColumnWidthTwips(column, 250);
    }
    grdNames->fitColumnWidths();
    // Every day column as narrow as a two-digit day allows, so that the five weeks fit the main window.
    QHeaderView* header = grdNames->horizontalHeader();
    header->setMinimumSectionSize(0);
    const int day = qMax(twips(250), header->fontMetrics().horizontalAdvance(QStringLiteral("30")) + 6);
    for (int column = 1; column <= kDayCount; ++column)
        grdNames->setColumnWidth(column, day);
    lblFromDate->setText(QStringLiteral("From: ") + periodText(m_start));
    lblToDate->setText(QStringLiteral("To: ") + periodText(calendar::periodEnd(m_start)));
    // A negative preference counts as 0. Example: 20 members with a limit of 15 shows a scroll bar
    // and sizes the grid for 15 rows; 10 members size it for all 10.
    const int most = qMax(0, gobjMyPreferences.intMaxNamesPerScreenVC);
    const int count = int(m_members.size());
    const bool scrolls = count > most;
    grdNames->setVerticalScrollBarShown(scrolls);
    grdNames->setFixedSize(grdNames->widthForColumns(), grdNames->heightForRows(scrolls ? most : count));
    fitFrame(this);
}

// The header row is first painted in the button colour; the months' column runs then overwrite it
// with lngMonthColors. Each member row's name cell stays in the button colour, and the day cells
// follow the marks from calendar::paint.
void frmVacationCalendar::colorCode() {
    const QColor fixed = palette().color(QPalette::Button);
    const QColor text = grdNames->palette().color(QPalette::Text);
    for (int column = 0; column <= kDayCount; ++column)
        grdNames->setCellColours(0, column, fixed, text);
    for (const calendar::MonthRun& run : calendar::monthRuns(m_start))
        for (int column = run.firstColumn; column <= run.lastColumn; ++column)
            grdNames->setCellColours(0, column, lngMonthColors[std::size_t(run.month - 1)], text);

    const std::vector<calendar::DayRow> marks = calendar::paint(m_start, m_members, m_vacations, m_holidays,
                                                                gobjDBAdmin.mbGrayWeekends, gobjDBAdmin.strNonWorkdays);
    const QColor day = grdNames->palette().color(QPalette::Base);
    for (int row = 1; row <= int(marks.size()); ++row) {
        grdNames->setCellColours(row, 0, fixed, text);
        for (int column = 1; column <= kDayCount; ++column) {
            const DayMark mark = marks[std::size_t(row - 1)][std::size_t(column - 1)];
            // Vacation, holiday and non-workday marks each map to their key box. Any other mark
            // leaves the cell empty and in the plain day colour.
            const QLineEdit* key = mark == DayMark::Vacation     ? txtColorKeyVacation
                                   : mark == DayMark::Holiday    ? txtColorKeyHoliday
                                   : mark == DayMark::NonWorkday ? txtColorKeyWeekend
                                                                 : nullptr;
            grdNames->setText(row, column, key ? key->text() : QString());
            grdNames->setCellColours(row, column, key ? key->palette().color(QPalette::Base) : day, text);
        }
    }
}
