/*
 * Shows a read-only dialog with an Online/Offline banner and five tabs of label/value lines. The
 * constructor builds the banner row, five identically set up three-column grids, each on its own
 * tab page, and Refresh and OK buttons, then loads the form and fills everything once. formRefresh
 * sets the banner from the database connection's state and refills each grid through fill from its
 * own line source. fill rewrites a grid's rows, colours each value cell according to its value,
 * and fixes the grid's size to its contents.
 */
#include "status/widgets/frmCurrentStatus.h"

#include "db/globalrecordsets.h"
#include "platform/clock.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/listgrid.h"
#include "toolkit/widgets/pictures.h"
#include "toolkit/widgets/twips.h"
#include "util/trap.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Green, red and blue. The return after the switch covers Blue and any value outside the enum.
QColor colourOf(ValueColour colour) {
    switch (colour) {
    case ValueColour::Green:
        return QColor(0, 192, 0);
    case ValueColour::Red:
        return QColor(255, 0, 0);
    case ValueColour::Blue:
        break;
    }
    return QColor(0, 0, 255);
}

// Column 0 has zero width and stays empty. Columns 1 and 2 hold the label and the value, each 2485
// twips wide and centred. No scroll bar is shown because fill sizes the grid to hold every line.
ListGrid* makeGrid(const char* name) {
    auto* grid = new ListGrid;
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHeaders({QString(), QString(), QString()});
    grid->horizontalHeader()->hide();
    grid->setNativeHighlight(false);
    grid->setVerticalScrollBarShown(false);
    grid->setColumnWidthTwips(0, 0);
    for (int column : {1, 2}) {
        grid->setColumnWidthTwips(column, 2485);
        grid->setColumnAlignment(column, Qt::AlignCenter);
    }
    return grid;
}

// The stretch below the grid keeps the fixed-size grid at the top of its page.
QWidget* panelOf(const char* name, ListGrid* grid) {
    auto* panel = new QWidget;
    panel->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(grid);
    layout->addStretch(1);
    return panel;
}

} // namespace

frmCurrentStatus::frmCurrentStatus(QWidget* parent) : QDialog(parent), FormWindow(this) {
    setObjectName(QStringLiteral("frmCurrentStatus"));
    setWindowTitle(QStringLiteral("Current Status"));
    setWindowIcon(QIcon(picturePixmap(Picture::Admin)));
    setDeleteOnUnload(true);

    QLabel* label22 = makeLabel(this, "Label22", QStringLiteral("Current System Status:"));
    lblCurrentSystemStatus = makeLabel(this, "lblCurrentSystemStatus", QStringLiteral("Offline"));
    for (QLabel* label : {label22, lblCurrentSystemStatus}) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    auto* top = new QHBoxLayout;
    top->addWidget(label22);
    top->addWidget(lblCurrentSystemStatus);
    top->addStretch(1);

    grdProgramInfo = makeGrid("grdProgramInfo");
    grdDefaultUser = makeGrid("grdDefaultUser");
    grdFeatures = makeGrid("grdFeatures");
    grdDatabase = makeGrid("grdDatabase");
    grdStatistics = makeGrid("grdStatistics");
    tbsCurrentStatus = new QTabWidget(this);
    tbsCurrentStatus->setObjectName(QStringLiteral("tbsCurrentStatus"));
    // Without scroll buttons the tab bar lays out all five tabs, and the fixed-size layout widens
    // the dialog to fit them.
    tbsCurrentStatus->setUsesScrollButtons(false);
    tbsCurrentStatus->addTab(panelOf("pctCurrentStatus0", grdProgramInfo), QStringLiteral("Program Info"));
    tbsCurrentStatus->addTab(panelOf("pctCurrentStatus1", grdDefaultUser), QStringLiteral("Default User"));
    tbsCurrentStatus->addTab(panelOf("pctCurrentStatus2", grdFeatures), QStringLiteral("Features"));
    tbsCurrentStatus->addTab(panelOf("pctCurrentStatus3", grdDatabase), QStringLiteral("Database"));
    tbsCurrentStatus->addTab(panelOf("pctCurrentStatus4", grdStatistics), QStringLiteral("Statistics"));

    QPushButton* cmdRefresh = makeButton(this, "cmdRefresh", QStringLiteral("&Refresh"));
    QPushButton* cmdOK = makeButton(this, "cmdOK", QStringLiteral("&OK"));
    cmdOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdRefresh);
    buttons->addWidget(cmdOK);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top);
    layout->addWidget(tbsCurrentStatus);
    layout->addLayout(buttons);

    connect(cmdRefresh, &QPushButton::clicked, this, [this] { formRefresh(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { formClose(); });
    loadForm();
    // loadForm runs before the first fill.
    formRefresh();
}

void frmCurrentStatus::formRefresh() {
    trapped("frmCurrentStatus.formRefresh", [this] {
        // Any connection state other than closed counts as online.
        const bool online = gcnDatabase.state() != Connection::adStateClosed;
        lblCurrentSystemStatus->setText(online ? QStringLiteral("Online") : QStringLiteral("Offline"));
        QPalette palette = lblCurrentSystemStatus->palette();
        palette.setColor(QPalette::WindowText, colourOf(online ? ValueColour::Green : ValueColour::Red));
        lblCurrentSystemStatus->setPalette(palette);
        // The time is taken once per pass and captured by value, so the statistics lines are
        // computed against that single instant.
        const QDateTime at = now();
        fill(grdProgramInfo, programInfoLines);
        fill(grdDefaultUser, defaultUserLines);
        fill(grdFeatures, featureLines);
        fill(grdDatabase, databaseLines);
        fill(grdStatistics, [at] { return statisticsLines(at); });
    });
}

// The lines are fetched before the grid is touched. Updates are switched off while the rows are
// rebuilt, so there is one repaint instead of one per row.
void frmCurrentStatus::fill(ListGrid* grid, const std::function<QList<StatusLine>()>& lines) {
    trapped("frmCurrentStatus.fill", [&] {
        const QList<StatusLine> shown = lines();
        grid->setUpdatesEnabled(false);
        grid->setDataRows(0);
        for (const StatusLine& line : shown) {
            // Column 0 gets an empty string. The value cell keeps the palette's base background,
            // and its text colour comes from valueColour of the value.
            const int row = grid->addRow({QString(), line.label, line.value});
            grid->setCellColours(row, 2, grid->palette().color(QPalette::Base), colourOf(valueColour(line.value)));
        }
        grid->fitColumnWidths();
        // The header row is hidden: the lines alone set the height.
        grid->setFixedSize(grid->widthForColumns(),
                           grid->heightForRows(grid->rowCount()) - grid->horizontalHeader()->sizeHint().height());
        grid->setUpdatesEnabled(true);
    });
}
