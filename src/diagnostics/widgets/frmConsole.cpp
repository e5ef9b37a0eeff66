/*
 * Lays out the console by hand: a strip of two boxed titles on top, a tree on the left, a list on
 * the right, and a thin strip between them that acts as the splitter. The tree is fixed: "Status
 * Table" and "Messages", with three children under "Messages". Clicking any node except "Messages"
 * shows the node's text in a box. Pressing the strip shows a grey ghost bar, moving the mouse
 * drags it, and releasing lays the window out again at the ghost's x through SizeControls. A
 * resize enforces the minimum width and repeats the layout at the splitter's current x.
 */
#include "diagnostics/widgets/frmConsole.h"

#include "platform/boxes.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/twips.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTreeWidget>
#include <algorithm>

namespace {

// The window is never narrower than this, so the two 1500-twip splitter margins always fit.
constexpr int kMinWidthTwips = 3000;
// SizeControls keeps the splitter at least this far from both edges.
constexpr int kSizeMarginTwips = 1500;
// The ghost bar may come closer to the edges than the final splitter; on release SizeControls
// pulls the splitter back to 1500 twips.
constexpr int kDragMarginTwips = 1000;

// Titles are plain labels with a box frame.
QLabel* titleLabel(QWidget* parent, const char* name, const QString& text) {
    QLabel* label = makeLabel(parent, name, text);
    label->setFrameShape(QFrame::Box);
    return label;
}

} // namespace

frmConsole::frmConsole(QWidget* parent)
    : QWidget(parent, Qt::Window), FormWindow(this), picTitles(new QWidget(this)),
      lblTitle0(titleLabel(picTitles, "lblTitle(0)", QStringLiteral("Sections:"))),
      lblTitle1(titleLabel(picTitles, "lblTitle(1)", QStringLiteral("List:"))), tvTreeView(new QTreeWidget(this)),
      lvListView(new QListWidget(this)), imgSplitter(new QWidget(this)), picSplitter(new QWidget(this)) {
    setObjectName(QStringLiteral("frmConsole"));
    setWindowTitle(QStringLiteral("Project1"));
    setDeleteOnUnload(true);
    picTitles->setObjectName(QStringLiteral("picTitles"));
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    tvTreeView->setHeaderHidden(true);
    lvListView->setObjectName(QStringLiteral("lvListView"));
    imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    imgSplitter->setCursor(Qt::SplitHCursor);
    // The strip's mouse events come to eventFilter, which runs the drag.
    imgSplitter->installEventFilter(this);
    picSplitter->setObjectName(QStringLiteral("picSplitter"));
    picSplitter->setAutoFillBackground(true);
    QPalette grey = picSplitter->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    picSplitter->setPalette(grey);
    // The ghost bar stays hidden except during a drag.
    picSplitter->hide();

    auto* status = new QTreeWidgetItem(tvTreeView, {QStringLiteral("Status Table")});
    auto* messages = new QTreeWidgetItem(tvTreeView, {QStringLiteral("Messages")});
    for (const char* text : {"Notes", "Phone Messages", "Vacation Requests"})
        new QTreeWidgetItem(messages, {QString::fromLatin1(text)});
    Q_UNUSED(status);
    // Only clicks reach the handler; expanding or collapsing a node does not.
    connect(tvTreeView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { tvTreeView_NodeClick(node); });

    // These first positions are provisional. In particular, the strip's x of 2000 twips becomes
    // the first splitter position when resizeEvent calls SizeControls.
    picTitles->setGeometry(0, 0, width(), twips(300));
    imgSplitter->setGeometry(twips(2000), twips(300), twips(150), twips(3000));
    setGeometry(QRect(screenTwips({1000, 1000}), twipsSize(6500, 6500)));
    loadForm();
}

frmConsole* frmConsole::formShow() {
    auto* console = new frmConsole;
    console->show();
    return console;
}

void frmConsole::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The resize call raises another resizeEvent, which then lays out at the corrected width.
    if (width() < twips(kMinWidthTwips))
        resize(twips(kMinWidthTwips), height());
    picTitles->setGeometry(0, 0, width(), twips(300));
    // The tree's height is taken from the larger of the frame and client heights, minus 800 twips,
    // and is never negative.
    const int outer = std::max(frameGeometry().height(), height());
    tvTreeView->resize(tvTreeView->width(), std::max(0, outer - twips(800)));
    SizeControls(imgSplitter->x());
}

void frmConsole::SizeControls(int x) {
    // Example: in a 6500-twip window the splitter stays between 1500 and 5000 twips. At the
    // minimum width of 3000 both bounds are 1500.
    const int margin = twips(kSizeMarginTwips);
    if (x < margin)
        x = margin;
    if (x > width() - margin)
        x = width() - margin;
    const int treeTop = picTitles->height();
    // The height comes from the tree as resizeEvent last set it, and the list and the strip copy
    // it.
    const int height = tvTreeView->height();
    tvTreeView->setGeometry(0, treeTop, x, height);
    imgSplitter->setGeometry(x, treeTop, twips(150), height);
    // With x at 2000 twips in a 6500-twip window, the list starts at 2040 and is 4360 twips wide.
    const int listLeft = x + twips(40);
    const int listWidth = width() - (x + twips(140));
    lvListView->setGeometry(listLeft, treeTop, std::max(0, listWidth), height);
    lblTitle0->setGeometry(0, 0, x, picTitles->height());
    // The list's title sits 20 twips inside the list and is 40 twips narrower.
    lblTitle1->setGeometry(listLeft + twips(20), 0, std::max(0, listWidth - twips(40)), picTitles->height());
}

void frmConsole::tvTreeView_NodeClick(QTreeWidgetItem* node) {
    // "Messages" only groups its children, so clicking it shows no box.
    if (node && node->text(0) != u"Messages")
        msgBox(node->text(0));
}

bool frmConsole::eventFilter(QObject* watched, QEvent* event) {
    if (watched != imgSplitter)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The ghost bar starts where the strip is: half its width and 20 twips shorter.
        picSplitter->setGeometry(imgSplitter->x(), imgSplitter->y(), imgSplitter->width() / 2,
                                 std::max(0, imgSplitter->height() - twips(20)));
        picSplitter->show();
        picSplitter->raise();
        m_bolMoving = true;
        // Returning true keeps the strip itself from handling the press.
        return true;
    case QEvent::MouseMove:
        if (m_bolMoving) {
            const int margin = twips(kDragMarginTwips);
            // The mouse position is relative to the strip, so the strip's x is added to get window
            // coordinates. The max keeps std::clamp's upper bound from falling below its lower
            // bound in a narrow window.
            const int position = imgSplitter->x() + static_cast<QMouseEvent*>(event)->position().toPoint().x();
            picSplitter->move(std::clamp(position, margin, std::max(margin, width() - margin)), picSplitter->y());
        }
        // Moves without a press are swallowed as well.
        return true;
    case QEvent::MouseButtonRelease:
        if (m_bolMoving) {
            // The ghost's x becomes the new splitter position, clamped again by SizeControls.
            SizeControls(picSplitter->x());
            picSplitter->hide();
            m_bolMoving = false;
        }
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}
