/*
 * Runs the bulletin board manager, the single MDI window that lists every stored post in a grid,
 * with filters for past, current and future posts and a choice of sort order. formRefreshMessages
 * is the central pass: it remembers the selected post's id and the top row, reads the posts again,
 * rebuilds, sizes and colours the grid, and then finds the same post again by its id. The selected
 * row is held in lngSelectedRow, where 0 means nothing is selected, and is drawn in the header
 * colours over the category colours. Edit opens the post editor, Delete removes a post here, and a
 * click on any plain part of the window clears the selection.
 */
#include "bulletin/widgets/frmBulletinBoardManager.h"

#include "bulletin/postrights.h"
#include "bulletin/widgets/frmBulletinBoardAddEdit.h"
#include "bulletin/widgets/mdichild.h"
#include "bulletin/widgets/postgrid.h"
#include "db/modBrevantixDBUtilities.h"
#include "platform/boxes.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "toolkit/widgets/colourkey.h"
#include "toolkit/widgets/colours.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/listfooter.h"
#include "toolkit/widgets/listgrid.h"
#include "toolkit/widgets/twips.h"
#include "util/trap.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A QPointer becomes null once the manager is deleted, so instance() cannot return a destroyed
// window.
QPointer<frmBulletinBoardManager> g_manager;

using namespace postgrid;

} // namespace

frmBulletinBoardManager::frmBulletinBoardManager(QWidget* parent)
    : QWidget(parent), FormWindow(this), lstDisplay(new QListWidget(this)), cboSortBy(new QComboBox(this)),
      cboOrder(new QComboBox(this)), grdMessages(new ListGrid(this)), pctFooter(new QWidget(this)),
      txtColorKeyPast(makeColourKey(pctFooter, "txtColorKeyPast", QStringLiteral("Past Post"), 1000)),
      txtColorKeyCurrent(makeColourKey(pctFooter, "txtColorKeyCurrent", QStringLiteral("Current Post"), 1000)),
      txtColorKeyFuture(makeColourKey(pctFooter, "txtColorKeyFuture", QStringLiteral("Future Post"), 1000)),
      cmdDelete(makeButton(pctFooter, "cmdDelete", QStringLiteral("&Delete"))),
      cmdOpen(makeButton(pctFooter, "cmdOpen", QStringLiteral("&Edit"))),
      cmdClose(makeButton(pctFooter, "cmdClose", QStringLiteral("&Close"))), mnuBBSManagerPUM(new QMenu(this)) {
    setObjectName(QStringLiteral("frmBulletinBoardManager"));
    setWindowTitle(QStringLiteral("Bulletin Board Manager"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/brevantix.png")));
    // Registered before loadForm, so instance() finds the window as soon as it is loaded.
    g_manager = this;

    auto* fraDisplay = new QGroupBox(QStringLiteral("Display..."), this);
    fraDisplay->setObjectName(QStringLiteral("fraDisplay"));
    lstDisplay->setObjectName(QStringLiteral("lstDisplay"));
    // The order past, current, future matters: buildPostList reads the check states of items 0 to
    // 2 in this order.
    for (const char* text : {"Past Posts", "Current Posts", "Future Posts"}) {
        auto* item = new QListWidgetItem(QString::fromLatin1(text), lstDisplay);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    lstDisplay->setMinimumSize(twipsSize(1935, 735));
    // The list's height fits exactly three rows plus its frame.
    lstDisplay->setFixedHeight(lstDisplay->sizeHintForRow(0) * 3 + 2 * lstDisplay->frameWidth());
    (new QVBoxLayout(fraDisplay))->addWidget(lstDisplay);

    auto* fraSortBy = new QGroupBox(QStringLiteral("Sort By..."), this);
    fraSortBy->setObjectName(QStringLiteral("fraSortBy"));
    cboSortBy->setObjectName(QStringLiteral("cboSortBy"));
    cboSortBy->addItems(postSortFields());
    cboOrder->setObjectName(QStringLiteral("cboOrder"));
    cboOrder->addItems({QStringLiteral("Ascending"), QStringLiteral("Descending")});
    auto* sortLayout = new QVBoxLayout(fraSortBy);
    for (QComboBox* combo : {cboSortBy, cboOrder})
        combo->setMinimumSize(twipsSize(1395, 315));
    sortLayout->addWidget(cboSortBy);
    sortLayout->addWidget(makeLabel(fraSortBy, "Label1", QStringLiteral("Order:")));
    sortLayout->addWidget(cboOrder);
    // Sets the order used until the user picks one in the boxes; sortChanged then rebuilds it from
    // both boxes.
    strPostSort = QStringLiteral("Creator ASC");

    auto* choices = new QHBoxLayout;
    choices->setSpacing(twips(165));
    choices->addWidget(fraDisplay);
    choices->addWidget(fraSortBy);
    choices->addStretch();

    grdMessages->setObjectName(QStringLiteral("grdMessages"));
    setup(grdMessages);
    // The filter passes the grid's key presses to grdMessages_KeyDown.
    grdMessages->installEventFilter(this);

    pctFooter->setObjectName(QStringLiteral("pctFooter"));
    auto* keys = new QVBoxLayout;
    keys->setSpacing(0);
    for (QLineEdit* key : {txtColorKeyPast, txtColorKeyCurrent, txtColorKeyFuture})
        keys->addWidget(key);
    auto* hints = new QVBoxLayout;
    QLabel* lblFoorter1 = makeLabel(pctFooter, "lblFoorter1", QStringLiteral("Left click to select"));
    QLabel* lblFooter2 = makeLabel(pctFooter, "lblFooter2", QStringLiteral("Right click to select and view options"));
    hints->addWidget(lblFoorter1);
    hints->addWidget(lblFooter2);
    hints->addStretch();
    layOutListFooter(pctFooter, keys, hints, cmdDelete, cmdOpen, cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(180), twips(120), twips(180), twips(180));
    layout->setSpacing(twips(165));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(choices);
    layout->addWidget(grdMessages);
    layout->addWidget(pctFooter);

    QAction* mnuBBSEdit = mnuBBSManagerPUM->addAction(QStringLiteral("Edit..."));
    QAction* mnuBBSDelete = mnuBBSManagerPUM->addAction(QStringLiteral("Delete..."));
    mnuBBSManagerPUM->setObjectName(QStringLiteral("mnuBBSManagerPUM"));
    mnuBBSManagerPUM->setTitle(QStringLiteral("BBSManager PUM"));
    mnuBBSEdit->setObjectName(QStringLiteral("mnuBBSEdit"));
    mnuBBSDelete->setObjectName(QStringLiteral("mnuBBSDelete"));
    connect(mnuBBSEdit, &QAction::triggered, this, &frmBulletinBoardManager::cmdOpen_Click);
    connect(mnuBBSDelete, &QAction::triggered, this, &frmBulletinBoardManager::cmdDelete_Click);

    setDefaultButton(this, cmdOpen);
    setCancelButton(this, cmdClose);
    connect(cmdDelete, &QPushButton::clicked, this, &frmBulletinBoardManager::cmdDelete_Click);
    connect(cmdOpen, &QPushButton::clicked, this, &frmBulletinBoardManager::cmdOpen_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { formClose(); });
    connect(cboSortBy, &QComboBox::activated, this, &frmBulletinBoardManager::sortChanged);
    connect(cboOrder, &QComboBox::activated, this, &frmBulletinBoardManager::sortChanged);
    connect(lstDisplay, &QListWidget::itemChanged, this, &frmBulletinBoardManager::lstDisplay_ItemCheck);
    connect(grdMessages, &ListGrid::mouseDown, this,
            [this](Qt::MouseButton button, int row, int, const QPoint& global) {
                grdMessages_MouseDown(button, row, global);
            });
    connect(grdMessages, &ListGrid::cellDoubleClicked, this, &frmBulletinBoardManager::cmdOpen_Click);
    // A click on the window's background, a frame, a hint, the footer or a colour key clears the selection.
    for (QWidget* plain :
         std::initializer_list<QWidget*>{this, fraDisplay, fraSortBy, lblFoorter1, lblFooter2, pctFooter,
                                         txtColorKeyPast, txtColorKeyCurrent, txtColorKeyFuture})
        plain->installEventFilter(this);

    loadForm();
    // formRefresh closes the window at once when the bulletin board is off or the right is
    // missing; formShow tests isLoaded for that reason.
    formRefresh();
}

frmBulletinBoardManager* frmBulletinBoardManager::formShow(QMdiArea* mdiArea) {
    // The right is checked before the trapped block, so a refusal shows its message even when a
    // manager is already open.
    if (!mayManageBulletinBoard()) {
        msgBox(QStringLiteral("You do not have permission to manage the Bulletin Board."), BoxButtons::OK,
               BoxIcon::Exclamation);
        return nullptr;
    }
    return trapped("frmBulletinBoardManager::formShow", static_cast<frmBulletinBoardManager*>(nullptr), [&] {
        // Only one manager exists: a second request raises the open window rather than making a
        // new one.
        if (frmBulletinBoardManager* open = instance()) {
            bringForward(open);
            return open;
        }
        auto* manager = new frmBulletinBoardManager;
        if (!manager->isLoaded()) { // the bulletin board is off
            delete manager;
            return static_cast<frmBulletinBoardManager*>(nullptr);
        }
        manager->setDeleteOnUnload(true);
        QMdiSubWindow* sub = addToMdiArea(manager, mdiArea, true);
        // The window's first position, given in twips.
        sub->move(twipsPoint(QPoint(45, 435)));
        sub->show();
        return manager;
    });
}

frmBulletinBoardManager* frmBulletinBoardManager::instance() {
    return g_manager && g_manager->isLoaded() ? g_manager.data() : nullptr;
}

// Releases the window's MDI frame.
void frmBulletinBoardManager::formUnload() {
    releaseFrame(this);
}

void frmBulletinBoardManager::reBind() {
    // Read beside the posts last read, which stay when the read fails; either storage is kept for the next read.
    if (readBulletinPosts(m_reading, PostMessage::Stored)) {
        std::swap(m_posts, m_reading);
        m_reading.clear();
    }
}

void frmBulletinBoardManager::formRefresh() {
    trapped("frmBulletinBoardManager::formRefresh", [&] {
        // A right lost since the window opened also closes it at the next refresh pass.
        if (!gobjDBAdmin.mbBBS || !mayManageBulletinBoard()) {
            formClose();
            return;
        }
        // A minimised window skips the rebuild; its next pass while restored draws everything.
        if (frameOf(this)->isMinimized())
            return;
        setColorKey();
        formRefreshMessages();
    });
}

void frmBulletinBoardManager::setColorKey() {
    const QColor back = grdMessages->palette().color(QPalette::Base);
    const QColor fore = grdMessages->palette().color(QPalette::Text);
    // Past posts always use the grid's own colours. With colour coding off, current and future
    // posts do too; with it on, each gets its own text colour.
    const bool coded = gobjMyPreferences.mbColorCodeMessage;
    paintColourKey(txtColorKeyPast, back, fore);
    paintColourKey(txtColorKeyCurrent, back, coded ? bgrColour(0x8000) : fore);
    paintColourKey(txtColorKeyFuture, back, coded ? bgrColour(0xC0) : fore);
}

void frmBulletinBoardManager::formRefreshMessages() {
    trapped("frmBulletinBoardManager::formRefreshMessages", [&] {
        // Updates are held off during the rebuild so the grid draws once, when it is complete.
        grdMessages->setUpdatesEnabled(false);
        // Read before the rebuild, because the row numbers may point elsewhere afterwards.
        const qint32 id = getSelectedPostID();
        const int top = grdMessages->topRow();
        reBind();
        buildPostList();
        sizePostGrid();
        colorPostRows();
        // Zeroed first, so that a post that is no longer listed leaves nothing selected.
        lngSelectedRow = 0;
        // The grid's data rows are 1 to rows() - 1. A remembered top row outside that range, such
        // as 8 when only 5 posts remain, falls back to 1.
        grdMessages->setTopRow(top > 0 && top < grdMessages->rows() ? top : 1);
        // For example, a post selected at row 3 that moves to row 7 after a sort change is
        // selected again at row 7.
        reselectPost(id);
        grdMessages->setUpdatesEnabled(true);
    });
}

void frmBulletinBoardManager::buildPostList() {
    // shown[i] follows item i of lstDisplay: past, current, future.
    std::array<bool, 3> shown{};
    for (int item = 0; item < 3; ++item)
        shown[std::size_t(item)] = lstDisplay->item(item)->checkState() == Qt::Checked;
    ::buildPostList(m_posts, shown, m_rows);
    sortPostList(m_rows, strPostSort);
    fill(grdMessages, m_rows);
}

void frmBulletinBoardManager::sizePostGrid() {
    fitHeight(grdMessages, int(m_rows.size()), gobjMyPreferences.intMaxMessagesPerScreen);
    fitFrame(this);
}

void frmBulletinBoardManager::colorPostRows() {
    // The keys' colours read once, not once per row.
    struct Colours {
        QColor back, fore;
    };
    // The key boxes hold the colours chosen by setColorKey, so the rows follow whatever those keys
    // currently show.
    const QLineEdit* keys[] = {txtColorKeyPast, txtColorKeyCurrent, txtColorKeyFuture};
    Colours colours[std::size(keys)];
    for (std::size_t k = 0; k < std::size(keys); ++k)
        colours[k] = {keys[k]->palette().color(QPalette::Base), keys[k]->palette().color(QPalette::Text)};
    for (int row = 1; row <= int(m_rows.size()); ++row) {
        // Grid row r shows m_rows[r - 1], and its category indexes the keys in the order past,
        // current, future.
        const Colours& rowColours = colours[int(m_rows[std::size_t(row - 1)].category)];
        grdMessages->setRowColours(row, rowColours.back, rowColours.fore);
    }
}

qint32 frmBulletinBoardManager::getSelectedPostID() const {
    // -1 means no row is selected; 0 means the selected row's id cell does not hold a number.
    // Callers open a post only for ids above 0.
    if (lngSelectedRow == 0)
        return -1;
    bool ok = false;
    const qint32 id = grdMessages->text(lngSelectedRow, colID).toInt(&ok);
    return ok ? id : 0;
}

bool frmBulletinBoardManager::reselectPost(qint32 lngID) {
    // Ids of 0 or below never match a post, so -1 from getSelectedPostID selects nothing.
    if (lngID <= 0)
        return false;
    // The grid's ids are those of m_rows; reading them there makes no text per row.
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].post.lngID == lngID) {
            selectPostRow(int(row) + 1);
            return true;
        }
    return false;
}

void frmBulletinBoardManager::selectPostRow(int row) {
    // Colours every row again first, which removes the previous row's highlight.
    colorPostRows();
    lngSelectedRow = 0;
    // A row out of range (0, or beyond the list) leaves no row selected.
    if (row < 1 || row > int(m_rows.size()))
        return;
    lngSelectedRow = row;
    grdMessages->setRowColours(row, headerBack(), headerFore());
}

void frmBulletinBoardManager::unselectItem() {
    lngSelectedRow = 0;
    // getSelectedPostID now returns -1, so the refresh selects nothing again.
    formRefreshMessages();
}

void frmBulletinBoardManager::sortChanged() {
    // For example, "Subject" with "Descending" gives "Subject DESC".
    strPostSort = cboSortBy->currentText() +
                  (cboOrder->currentText() == u"Descending" ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    formRefreshMessages();
}

void frmBulletinBoardManager::lstDisplay_ItemCheck() {
    // The selection is dropped before refreshing, so a changed filter never reselects the old
    // post.
    lngSelectedRow = 0;
    formRefreshMessages();
}

void frmBulletinBoardManager::grdMessages_MouseDown(Qt::MouseButton button, int row, const QPoint& globalPosition) {
    // Clicks on the header row or below the last post do nothing.
    if (row < 1 || row > int(m_rows.size()))
        return;
    // The post under the mouse, found again by its id after the rebuild, wherever the list now shows it.
    const qint32 id = m_rows[std::size_t(row - 1)].post.lngID;
    formRefreshMessages();
    if (!reselectPost(id))
        return;
    grdMessages->setFocus();
    if (button == Qt::RightButton)
        mnuBBSManagerPUM->popup(globalPosition);
}

bool frmBulletinBoardManager::grdMessages_KeyDown(int key) {
    // The grid's last data row is rows() - 1, because row 0 is the header.
    return handleListGridKey(key, lngSelectedRow, grdMessages->rows() - 1,
                             {.moveTo =
                                  [this](int row) {
                                      // Rebuilding before moving means a key press also picks up
                                      // posts stored by others since the last pass.
                                      formRefreshMessages();
                                      selectPostRow(row);
                                  },
                              .open = [this] { cmdOpen_Click(); },
                              .remove = [this] { cmdDelete_Click(); }});
}

bool frmBulletinBoardManager::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdMessages && event->type() == QEvent::KeyPress)
        return grdMessages_KeyDown(static_cast<QKeyEvent*>(event)->key());
    // Mouse presses on the grid itself reach ListGrid and its mouseDown signal. Presses on the
    // other watched widgets clear the selection and are consumed.
    if (watched != grdMessages && event->type() == QEvent::MouseButtonPress) {
        unselectItem();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmBulletinBoardManager::cmdOpen_Click() {
    if (lngSelectedRow == 0) {
        msgBox(QStringLiteral("Please select a bulletin board post to open."), BoxButtons::OK, BoxIcon::Exclamation);
        return;
    }
    const qint32 id = getSelectedPostID();
    // A selected row whose id cell does not read as a number opens nothing, and the user is not
    // told.
    if (id > 0)
        frmBulletinBoardAddEdit::formOpenEdit(id, window());
}

void frmBulletinBoardManager::cmdDelete_Click() {
    if (lngSelectedRow == 0) {
        msgBox(QStringLiteral("Please select a bulletin board post to delete."), BoxButtons::OK, BoxIcon::Exclamation);
        return;
    }
    // The right is checked again because it may have been lost since the window opened.
    if (!mayManageBulletinBoard()) {
        msgBox(QStringLiteral("You do not have permission to manage the Bulletin Board."), BoxButtons::OK,
               BoxIcon::Exclamation);
        return;
    }
    const int remembered = lngSelectedRow;
    // The post is copied, not referenced, because the refresh that follows a deletion rebuilds
    // m_rows.
    const BulletinPost post = m_rows[std::size_t(remembered - 1)].post;
    if (msgBox(QStringLiteral("Are you sure you want to delete this bulletin board post?"), BoxButtons::YesNo,
               BoxIcon::Question) != BoxResult::Yes)
        return;
    // A creator id of 0 marks a system post; it is refused only after the user confirms.
    if (post.lngCreatorID == 0) {
        msgBox(QStringLiteral("System posts cannot be deleted."), BoxButtons::OK, BoxIcon::Information);
        return;
    }
    if (!deleteBulletinPost(post.lngID)) {
        msgBox(QStringLiteral("The bulletin board post could not be deleted.  Please try again.  If the problem "
                              "persists, please contact your Network Administrator."),
               BoxButtons::OK, BoxIcon::Exclamation);
        return;
    }
    formRefreshMessages();
    // The same row number is selected again, clamped to the last row. For example, deleting row 5
    // of 5 selects row 4, and deleting the only post gives row 0, which selects nothing and leaves
    // the focus where it is.
    selectPostRow(qMin(remembered, grdMessages->rows() - 1));
    if (lngSelectedRow > 0)
        grdMessages->setFocus();
}
