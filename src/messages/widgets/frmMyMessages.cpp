/*
 * Builds and drives the My Messages list: a checklist of the four message kinds to show, sort
 * choices, per-kind totals, a grid of messages and a footer with colour keys and Delete, Open and
 * Close. formRefreshMessages is the central rebuild: it reads the list for the ticked kinds, sorts
 * it, fills, colours and sizes the grid, and selects again the message that was selected, found by
 * kind and id. lngSelectedRow holds the selection as a 1-based grid row, 0 for none, shown by
 * painting that row in the header colours instead of the grid's own highlight. Clicks, keys, sort
 * changes and commands sent through listCommand all pass through this rebuild.
 */
#include "messages/widgets/frmMyMessages.h"

#include "bulletin/widgets/mdichild.h"
#include "db/formtests.h"
#include "mainwindow/mainwindowshell.h"
#include "mainwindow/messagecounts.h"
#include "mainwindow/neighbours.h"
#include "messages/mymessagecommands.h"
#include "messages/widgets/listopeners.h"
#include "platform/boxes.h"
#include "session/classMyPreferences.h"
#include "session/mainmenus.h"
#include "toolkit/widgets/colourkey.h"
#include "toolkit/widgets/colours.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/listfooter.h"
#include "toolkit/widgets/listgrid.h"
#include "toolkit/widgets/pictures.h"
#include "toolkit/widgets/twips.h"
#include "util/timeunits.h"
#include "util/trap.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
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
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Points at the one list; QPointer reads null once it is destroyed.
QPointer<frmMyMessages> g_list;

// colFixed is the grid's leading column and gets no text; message data fills colID to colDateTime.
enum Column { colFixed, colID, colRead, colType, colFrom, colSubject, colDateTime, kColumns };

// The designed widths in twips; a column whose texts need more is widened, From and Subject at most twice.
constexpr int kWidths[kColumns] = {0, 0, 0, 1250, 2000, 3500, 2250};

// Also the selected row's background, so the selection is painted like the header.
QColor headerBack() {
    return bgrColour(0xFF8080);
}

QColor headerFore() {
    return bgrColour(0xFFFFFF);
}

// Totals are shown in disabled boxes; reBindMessages writes them.
QLineEdit* totalBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEnabled(false);
    box->setFixedSize(twipsSize(735, 315));
    return box;
}

} // namespace

frmMyMessages::frmMyMessages(QWidget* parent)
    : QWidget(parent), FormWindow(this), lstDisplay(new QListWidget(this)), cboSortBy(new QComboBox(this)),
      cboOrder(new QComboBox(this)), txtTotalNotes(totalBox(this, "txtTotalNotes")),
      txtTotalPM(totalBox(this, "txtTotalPM")), txtTotalVR(totalBox(this, "txtTotalVR")),
      txtTotalBBSPosts(totalBox(this, "txtTotalBBSPosts")), grdMessages(new ListGrid(this)),
      pctButtons(new QWidget(this)),
      txtColorKeyNote(makeColourKey(pctButtons, "txtColorKeyNote", QStringLiteral("Note"), 1600)),
      txtColorKeyPM(makeColourKey(pctButtons, "txtColorKeyPM", QStringLiteral("Phone Message"), 1600)),
      txtColorKeyVR(makeColourKey(pctButtons, "txtColorKeyVR", QStringLiteral("Vacation Request"), 1600)),
      txtColorKeyBBS(makeColourKey(pctButtons, "txtColorKeyBBS", QStringLiteral("Bulletin Board Post"), 1600)),
      lblDeleteAge(makeLabel(pctButtons, "lblDeleteAge", QString())),
      cmdDelete(makeButton(pctButtons, "cmdDelete", QStringLiteral("&Delete"))),
      cmdOpen(makeButton(pctButtons, "cmdOpen", QStringLiteral("&Open"))),
      cmdClose(makeButton(pctButtons, "cmdClose", QStringLiteral("&Close"))),
      cmdForward(makeButton(pctButtons, "cmdForward", QStringLiteral("F"))),
      cmdReply(makeButton(pctButtons, "cmdReply", QStringLiteral("R"))) {
    setObjectName(QStringLiteral("frmMyMessages"));
    setWindowTitle(QStringLiteral("My Messages"));
    setWindowIcon(QIcon(picturePixmap(Picture::Inbox)));
    g_list = this;

    auto* fraDisplay = new QGroupBox(QStringLiteral("Display..."), this);
    fraDisplay->setObjectName(QStringLiteral("fraDisplay"));
    lstDisplay->setObjectName(QStringLiteral("lstDisplay"));
    for (const char* text : {"Notes", "Phone Messages", "Vacation Requests", "Bulletin Board Posts"}) {
        auto* item = new QListWidgetItem(QString::fromLatin1(text), lstDisplay);
        // Checkable but not selectable, so a click ticks a kind without making a current item;
        // each tick fires itemChanged and so a rebuild.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    // At least 2115 twips, or the widest text plus 120 twips.
    lstDisplay->setMinimumWidth(qMax(twips(2115), lstDisplay->sizeHintForColumn(0) + twips(120)));
    // Exactly four rows plus the frame above and below, so all four kinds show without scrolling.
    lstDisplay->setFixedHeight(lstDisplay->sizeHintForRow(0) * 4 + 2 * lstDisplay->frameWidth());
    (new QVBoxLayout(fraDisplay))->addWidget(lstDisplay);

    auto* fraSortBy = new QGroupBox(QStringLiteral("Sort By..."), this);
    fraSortBy->setObjectName(QStringLiteral("fraSortBy"));
    cboSortBy->setObjectName(QStringLiteral("cboSortBy"));
    cboSortBy->addItems(messageSortFields());
    cboOrder->setObjectName(QStringLiteral("cboOrder"));
    cboOrder->addItems({QStringLiteral("Ascending"), QStringLiteral("Descending")});
    auto* sortLayout = new QVBoxLayout(fraSortBy);
    for (QComboBox* combo : {cboSortBy, cboOrder})
        combo->setMinimumSize(twipsSize(1395, 315));
    QLabel* label5 = makeLabel(fraSortBy, "Label5", QStringLiteral("Order:"));
    sortLayout->addWidget(cboSortBy);
    sortLayout->addWidget(label5);
    sortLayout->addWidget(cboOrder);
    sortLayout->addStretch();
    // The list starts sorted by Type ascending; sortChanged replaces this from the two combo
    // boxes.
    strMessageSort = QStringLiteral("Type ASC");

    auto* totals = new QGridLayout;
    totals->setVerticalSpacing(twips(45));
    QList<QLabel*> totalLabels;
    const std::pair<const char*, const char*> totalTexts[] = {{"lblTotalNotes", "Total Notes:"},
                                                              {"lblTotalPM", "Total Phone Messages:"},
                                                              {"lblTotalVR", "Total Vacation Requests:"},
                                                              {"lblTotalBBPosts", "Total Bulletin Board Posts:"}};
    QLineEdit* totalBoxes[] = {txtTotalNotes, txtTotalPM, txtTotalVR, txtTotalBBSPosts};
    // Row r pairs totalTexts[r] with totalBoxes[r], both in the kind order Notes, Phone Messages,
    // Vacation Requests, Posts.
    for (int row = 0; row < 4; ++row) {
        QLabel* label = makeLabel(this, totalTexts[row].first, QString::fromLatin1(totalTexts[row].second));
        totalLabels << label;
        totals->addWidget(label, row, 0, Qt::AlignRight);
        totals->addWidget(totalBoxes[row], row, 1);
    }

    auto* choices = new QHBoxLayout;
    choices->setSpacing(twips(225));
    choices->addWidget(fraDisplay);
    choices->addWidget(fraSortBy);
    choices->addStretch();
    choices->addLayout(totals);

    grdMessages->setObjectName(QStringLiteral("grdMessages"));
    // Seven headers, one for each Column value; the first belongs to the blank fixed column.
    grdMessages->setHeaders({QString(), QStringLiteral("ID"), QStringLiteral("Read"), QStringLiteral("Type"),
                             QStringLiteral("From"), QStringLiteral("Subject"), QStringLiteral("Date/Time")});
    grdMessages->setHeaderColours(headerBack(), headerFore());
    grdMessages->setHeaderBold(true);
    grdMessages->setShowGrid(false);
    // With the grid's own highlight off, a selected row shows only through restoreMessageRow's
    // colours.
    grdMessages->setNativeHighlight(false);
    grdMessages->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Key presses on the grid reach eventFilter and from there grdMessages_KeyDown.
    grdMessages->installEventFilter(this);

    pctButtons->setObjectName(QStringLiteral("pctButtons"));
    auto* keys = new QVBoxLayout;
    keys->setSpacing(0);
    for (QLineEdit* key : {txtColorKeyNote, txtColorKeyPM, txtColorKeyVR, txtColorKeyBBS})
        keys->addWidget(key);
    QLabel* lblUnreadMessage = makeLabel(pctButtons, "lblUnreadMessage", QStringLiteral("Unread Message - "));
    QLabel* lblBold = makeLabel(pctButtons, "lblBold", QStringLiteral("Bold"));
    QFont bold = lblBold->font();
    bold.setBold(true);
    lblBold->setFont(bold);
    auto* unread = new QHBoxLayout;
    unread->setSpacing(0);
    unread->addWidget(lblUnreadMessage);
    unread->addWidget(lblBold);
    unread->addStretch();
    keys->addSpacing(twips(60));
    keys->addLayout(unread);

    QLabel* lblFooter1 = makeLabel(pctButtons, "lblFooter1", QStringLiteral("Left click on a message to select it."));
    QLabel* lblFooter2 = makeLabel(pctButtons, "lblFooter2",
                                   QStringLiteral("Right click on a message to select it and view message options."));
    auto* hints = new QVBoxLayout;
    hints->addWidget(lblFooter1);
    hints->addWidget(lblFooter2);
    hints->addSpacing(twips(120));
    hints->addWidget(lblDeleteAge);
    hints->addStretch();

    // Forward and Reply stay hidden but connected; listCommand reaches the same handlers.
    cmdForward->hide();
    cmdReply->hide();
    layOutListFooter(pctButtons, keys, hints, cmdDelete, cmdOpen, cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(120), twips(120), twips(120), twips(180));
    layout->setSpacing(twips(165));
    // The window takes its layout's size; sizeMessageGrid fixes the grid's size and then refits
    // the frame.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(choices);
    layout->addWidget(grdMessages);
    layout->addWidget(pctButtons);

    setDefaultButton(this, cmdOpen);
    setCancelButton(this, cmdClose);
    connect(cmdDelete, &QPushButton::clicked, this, &frmMyMessages::cmdDelete_Click);
    connect(cmdOpen, &QPushButton::clicked, this, &frmMyMessages::cmdOpen_Click);
    connect(cmdReply, &QPushButton::clicked, this, &frmMyMessages::cmdReply_Click);
    connect(cmdForward, &QPushButton::clicked, this, &frmMyMessages::cmdForward_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { formClose(); });
    connect(cboSortBy, &QComboBox::activated, this, &frmMyMessages::sortChanged);
    connect(cboOrder, &QComboBox::activated, this, &frmMyMessages::sortChanged);
    // Ticking or unticking a kind clears the selection and rebuilds the list.
    connect(lstDisplay, &QListWidget::itemChanged, this, &frmMyMessages::unselectItem);
    connect(grdMessages, &ListGrid::mouseDown, this,
            [this](Qt::MouseButton button, int row, int, const QPoint& global) {
                grdMessages_MouseDown(button, row, global);
            });
    // Open acts on lngSelectedRow, not on the double-clicked cell's row.
    connect(grdMessages, &ListGrid::cellDoubleClicked, this, &frmMyMessages::cmdOpen_Click);
    // A click anywhere in the window but the grid and the lists clears the selection.
    for (QWidget* plain :
         std::initializer_list<QWidget*>{this, fraDisplay, fraSortBy, pctButtons, lblBold, lblUnreadMessage, lblFooter1,
                                         lblFooter2, txtColorKeyNote, txtColorKeyPM, txtColorKeyVR, txtColorKeyBBS})
        plain->installEventFilter(this);
    // The total labels are filtered too, so a click on them also clears the selection.
    for (QLabel* label : std::as_const(totalLabels))
        label->installEventFilter(this);

    loadForm();
    // Fills the delete-age text, colour keys and list as soon as the window exists.
    formRefresh();
}

frmMyMessages* frmMyMessages::formShow(QMdiArea* mdiArea) {
    return trapped("frmMyMessages::formShow", static_cast<frmMyMessages*>(nullptr), [&] {
        // A loaded list is reused: brought forward and returned.
        if (frmMyMessages* open = instance()) {
            bringForward(open);
            return open;
        }
        auto* list = new frmMyMessages;
        list->setDeleteOnUnload(true);
        QMdiSubWindow* sub = addToMdiArea(list, mdiArea, true);
        // Because formRefresh does nothing while minimised, the frame's state changes are watched
        // so that a restore refreshes the list.
        sub->installEventFilter(list); // restored from minimised, it shows the list as it is now
        // Placed 45 twips from the left and 330 twips down in the MDI area.
        sub->move(twipsPoint(QPoint(45, 330)));
        sub->show();
        return list;
    });
}

frmMyMessages* frmMyMessages::instance() {
    return g_list && g_list->isLoaded() ? g_list.data() : nullptr;
}

void frmMyMessages::refreshIfVisible() {
    // Rebuilds only the messages, not the delete-age text or the colour keys, and only when a
    // frmMyMessages window is visible and the instance is loaded.
    if (isFormVisible(QStringLiteral("frmMyMessages")))
        if (frmMyMessages* list = instance())
            list->formRefreshMessages();
}

void frmMyMessages::listCommand(MessageListCommand command) {
    // With no loaded list a command does nothing.
    frmMyMessages* list = instance();
    if (!list)
        return;
    switch (command) {
    case MessageListCommand::Open:
        list->cmdOpen_Click();
        break;
    case MessageListCommand::Delete:
        list->cmdDelete_Click();
        break;
    case MessageListCommand::Reply:
        list->cmdReply_Click();
        break;
    case MessageListCommand::Forward:
        list->cmdForward_Click();
        break;
    }
}

void frmMyMessages::formUnload() {
    // Unticks the View Messages menu item as the list unloads.
    checkMenuItem(QStringLiteral("mnuViewMessages"), false);
    releaseFrame(this);
}

void frmMyMessages::formRefresh() {
    trapped("frmMyMessages::formRefresh", [&] {
        // Nothing is rebuilt while minimised; eventFilter calls this again when the frame is
        // restored.
        if (frameOf(this)->isMinimized())
            return;
        const classMyPreferences& p = gobjMyPreferences;
        // Example: with auto delete on and lngAutoDeleteNumber 30, the text reads "Old messages
        // will be deleted after 30 " followed by getFactorName's text for the factor.
        lblDeleteAge->setText(p.mbAutoDelete ? QStringLiteral("Old messages will be deleted after %1 %2")
                                                   .arg(p.lngAutoDeleteNumber)
                                                   .arg(getFactorName(p.intAutoDeleteFactor))
                                             : QStringLiteral("Old messages will not be deleted."));
        // Keys are painted before the rebuild, because colorMessageRows takes every row's colours
        // from the keys' palettes.
        setColorKeys();
        formRefreshMessages();
        const QWidget* frame = frameOf(this);
        // The frame's position is stored in twips after each refresh.
        lngFormTop = pixelsInTwips(frame->y());
        lngFormLeft = pixelsInTwips(frame->x());
    });
}

void frmMyMessages::setColorKeys() {
    const QColor back = grdMessages->palette().color(QPalette::Base);
    const QColor fore = grdMessages->palette().color(QPalette::Text);
    // Every key takes the grid's base colour as background; with colour coding off, each text is
    // the grid's text colour, so all kinds look alike.
    const bool coded = gobjMyPreferences.mbColorCodeMessage;
    paintColourKey(txtColorKeyNote, back, coded ? bgrColour(0x8000) : fore);
    paintColourKey(txtColorKeyPM, back, coded ? bgrColour(0xC0) : fore);
    paintColourKey(txtColorKeyVR, back, coded ? bgrColour(0x8080) : fore);
    paintColourKey(txtColorKeyBBS, back, coded ? bgrColour(0x800000) : fore);
}

void frmMyMessages::formRefreshMessages() {
    // Hidden while it is rebuilt, so that no half-built state shows; shown again also after a failure.
    grdMessages->setUpdatesEnabled(false);
    trapped("frmMyMessages::formRefreshMessages", [&] {
        // The selection is captured by kind and id, because sorting and filtering change row
        // numbers; with none selected the id is -1 and reselectMessage does nothing.
        const MessageListRow* selected = selectedMessage();
        const MessageKind keptKind = selected ? selected->kind : MessageKind::Note;
        const qint32 keptID = selected ? selected->lngID : -1;
        const int top = grdMessages->topRow();
        reBindMessages();
        buildMessageList();
        colorMessageRows(); // before sizing: an unread row's bold text is wider
        sizeMessageGrid();
        // Cleared first, so if the message is gone after the rebuild, nothing stays selected.
        lngSelectedRow = 0;
        grdMessages->setCurrentCell(-1, -1);
        // The old top row is kept when it is still a data row; 0 or a row past the end falls back
        // to 1, the first data row.
        grdMessages->setTopRow(top > 0 && top < grdMessages->rows() ? top : 1);
        reselectMessage(keptKind, keptID);
    });
    grdMessages->setUpdatesEnabled(true);
}

void frmMyMessages::reBindMessages() {
    // The four check states in list order: Notes, Phone Messages, Vacation Requests, Posts.
    std::array<bool, 4> shown{};
    for (int item = 0; item < 4; ++item)
        shown[std::size_t(item)] = lstDisplay->item(item)->checkState() == Qt::Checked;
    m_list = readMessageList(shown);
    QLineEdit* boxes[] = {txtTotalNotes, txtTotalPM, txtTotalVR, txtTotalBBSPosts};
    for (int kind = 0; kind < 4; ++kind)
        boxes[kind]->setText(QString::number(m_list.totals[std::size_t(kind)]));
}

void frmMyMessages::buildMessageList() {
    // m_rows is sorted here while m_list keeps the order as read; grid row r always shows m_rows[r
    // - 1].
    m_rows = m_list.rows;
    sortMessageList(m_rows, strMessageSort);
    grdMessages->setDataRows(int(m_rows.size()));
    for (int row = 1; row <= int(m_rows.size()); ++row) {
        const MessageListRow& message = m_rows[std::size_t(row - 1)];
        // Texts are trimmed; colFixed stays empty.
        const QString texts[kColumns] = {QString(),
                                         QString::number(message.lngID),
                                         QString::number(message.intRead),
                                         message.strType.trimmed(),
                                         message.strFrom.trimmed(),
                                         message.strSubject.trimmed(),
                                         message.strDateTime.trimmed()};
        for (int column = colID; column < kColumns; ++column)
            grdMessages->setText(row, column, texts[column]);
    }
}

void frmMyMessages::sizeMessageGrid() {
    for (int column = 0; column < kColumns; ++column)
        grdMessages->setColumnWidthTwips(column, kWidths[column]);
    for (int column : {colFrom, colSubject})
        grdMessages->setColumnMaxWidthTwips(column, 2 * kWidths[column]);
    grdMessages->fitColumnWidths();
    const int rows = int(m_rows.size());
    // A negative preference counts as 0.
    const int most = qMax(0, gobjMyPreferences.intMaxMessagesPerScreen);
    // Example: 25 rows with at most 20 per screen show a scroll bar in a grid 20 rows high; 12
    // rows give a grid 12 rows high without one.
    const bool scrolls = rows > most;
    grdMessages->setVerticalScrollBarShown(scrolls);
    grdMessages->setFixedSize(grdMessages->widthForColumns(), grdMessages->heightForRows(scrolls ? most : rows));
    fitFrame(this);
}

void frmMyMessages::colorMessageRows() {
    const QLineEdit* keys[] = {txtColorKeyNote, txtColorKeyPM, txtColorKeyVR, txtColorKeyBBS};
    for (int row = 1; row <= int(m_rows.size()); ++row) {
        const MessageListRow& message = m_rows[std::size_t(row - 1)];
        // The kind's number picks the key, so kind 0 takes the note key, 1 the phone message key,
        // and so on in the keys' order.
        const QLineEdit* key = keys[int(message.kind)];
        grdMessages->setRowColours(row, key->palette().color(QPalette::Base), key->palette().color(QPalette::Text));
        // Unread rows, intRead 0, are bold; any other value is not.
        grdMessages->setRowBold(row, message.intRead == 0);
    }
}

const MessageListRow* frmMyMessages::selectedMessage() const {
    // 0 or a row past the list gives null.
    if (lngSelectedRow < 1 || lngSelectedRow > int(m_rows.size()))
        return nullptr;
    return &m_rows[std::size_t(lngSelectedRow - 1)];
}

bool frmMyMessages::reselectMessage(MessageKind kind, qint32 lngID) {
    // Ids of zero or less never match, which is how -1, no selection, passes through.
    if (lngID <= 0)
        return false;
    for (int row = 1; row <= int(m_rows.size()); ++row) {
        const MessageListRow& message = m_rows[std::size_t(row - 1)];
        // Both kind and id are compared, so a row of another kind with the same id is not taken.
        if (message.lngID == lngID && message.kind == kind) {
            restoreMessageRow(row);
            return true;
        }
    }
    return false;
}

void frmMyMessages::restoreMessageRow(int row) {
    // Recolouring every row first removes the old selection's colours before the new row is
    // painted.
    colorMessageRows();
    lngSelectedRow = 0;
    if (row < 1 || row > int(m_rows.size()))
        return;
    lngSelectedRow = row;
    grdMessages->setRowColours(row, headerBack(), headerFore());
}

void frmMyMessages::selectMessageRow(int row) {
    restoreMessageRow(row);
    if (lngSelectedRow > 0) {
        // The grid's 1-based row maps to the 0-based item row lngSelectedRow - 1.
        grdMessages->scrollToItem(grdMessages->item(lngSelectedRow - 1, colType));
        grdMessages->setFocus();
    }
}

void frmMyMessages::unselectItem() {
    // Cleared before the rebuild, so formRefreshMessages captures no selection and restores none.
    lngSelectedRow = 0;
    formRefreshMessages();
}

void frmMyMessages::sortChanged() {
    // Example: sort field X with Descending gives "X DESC"; any other order text gives " ASC".
    strMessageSort = cboSortBy->currentText() +
                     (cboOrder->currentText() == u"Descending" ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    formRefreshMessages();
}

void frmMyMessages::grdMessages_MouseDown(Qt::MouseButton button, int row, const QPoint& globalPosition) {
    trapped("frmMyMessages::grdMessages_MouseDown", [&] {
        if (row < 1 || row > int(m_rows.size()))
            return;
        // The message under the mouse, found again after the rebuild wherever the list now shows it.
        const MessageListRow clicked = m_rows[std::size_t(row - 1)];
        // The rebuild reads the rows again, so if the clicked message is no longer listed,
        // reselectMessage fails and the click does nothing more.
        formRefreshMessages();
        if (!reselectMessage(clicked.kind, clicked.lngID))
            return;
        // Repaints the row reselectMessage chose, scrolls to it and focuses the grid.
        selectMessageRow(lngSelectedRow);
        if (button != Qt::RightButton)
            return;
        // Reply and Forward are enabled in the popup menu only for notes.
        enableMenuItems({QStringLiteral("mnuMessagesReply"), QStringLiteral("mnuMessagesForward")},
                        clicked.kind == MessageKind::Note);
        mainWindowShell().popUp("mnuMessagesPopUp", globalPosition);
    });
}

bool frmMyMessages::grdMessages_KeyDown(int key) {
    // The last data row is rows() - 1; each move rebuilds the list first and then selects the
    // target row.
    return handleListGridKey(key, lngSelectedRow, grdMessages->rows() - 1,
                             {.moveTo =
                                  [this](int row) {
                                      formRefreshMessages();
                                      selectMessageRow(row);
                                  },
                              .open = [this] { cmdOpen_Click(); },
                              .remove = [this] { cmdDelete_Click(); }});
}

bool frmMyMessages::eventFilter(QObject* watched, QEvent* event) {
    // The MDI frame is filtered as well; when frameOf returns this widget itself, the checks below
    // apply instead.
    if (watched == frameOf(this) && watched != this) {
        if (event->type() == QEvent::WindowStateChange && !frameOf(this)->isMinimized())
            QTimer::singleShot(0, this, &frmMyMessages::formRefresh);
        return false;
    }
    if (watched == grdMessages && event->type() == QEvent::KeyPress)
        return grdMessages_KeyDown(static_cast<QKeyEvent*>(event)->key());
    if (watched != grdMessages && event->type() == QEvent::MouseButtonPress) {
        // A press on any other filtered widget, the window itself included, clears the selection
        // and is consumed.
        unselectItem();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMyMessages::cmdOpen_Click() {
    trapped("frmMyMessages::cmdOpen_Click", [&] {
        const MessageListRow* selected = selectedMessage();
        if (!selected) {
            msgBox(kSelectToOpen, BoxButtons::OK, BoxIcon::Exclamation);
            return;
        }
        const qint32 id = selected->lngID;
        // Vacation requests open through receivedMessages, the other kinds through
        // messageListOpeners; a post also gets the top-level window.
        switch (selected->kind) {
        case MessageKind::Note:
            messageListOpeners().openNote(id);
            break;
        case MessageKind::PhoneMessage:
            messageListOpeners().openPM(id);
            break;
        case MessageKind::VacationRequest:
            receivedMessages().openVR(id);
            break;
        case MessageKind::Post:
            messageListOpeners().openPost(id, window());
            break;
        }
    });
}

void frmMyMessages::cmdDelete_Click() {
    trapped("frmMyMessages::cmdDelete_Click", [&] {
        const MessageListRow* selected = selectedMessage();
        if (!selected) {
            msgBox(kSelectToDelete, BoxButtons::OK, BoxIcon::Exclamation);
            return;
        }
        // Row and message are copied before the question, since a rebuild while it is open could
        // replace m_rows and leave selected pointing at nothing.
        const int remembered = lngSelectedRow;
        const MessageListRow message = *selected;
        const MessageKindTexts& texts = messageKindTexts(message.kind);
        const QPointer<frmMyMessages> self = this; // the question's event loop may run a pass that closes us
        // Any answer but Yes, or the window gone, ends here without deleting.
        if (msgBox(texts.strDeleteQuestion, BoxButtons::YesNo, BoxIcon::Question) != BoxResult::Yes || !self)
            return;
        if (!deleteListedMessage(message.kind, message.lngID)) {
            msgBox(texts.strDeleteFailed, BoxButtons::OK, BoxIcon::Exclamation);
            return;
        }
        formRefreshMessages();
        // The main window's counts are redone after the list, as the stored rows have changed.
        updateMessageCount();
        // The same row number is selected again, clamped to the new last row: deleting row 5 of 5
        // selects row 4. With no rows left this gives 0 and nothing is selected.
        selectMessageRow(qMin(remembered, grdMessages->rows() - 1));
    });
}

void frmMyMessages::cmdReply_Click() {
    answerNote(true);
}

void frmMyMessages::cmdForward_Click() {
    answerNote(false);
}

// Reply and forward share this; the flag picks the message texts and the opener.
void frmMyMessages::answerNote(bool reply) {
    trapped("frmMyMessages::answerNote", [&] {
        const MessageListRow* selected = selectedMessage();
        if (!selected) {
            msgBox(reply ? kSelectToReply : kSelectToForward, BoxButtons::OK, BoxIcon::Exclamation);
            return;
        }
        // Only notes can be answered; each other kind shows its own refusal text.
        if (selected->kind != MessageKind::Note) {
            const MessageKindTexts& texts = messageKindTexts(selected->kind);
            msgBox(reply ? texts.strNoReply : texts.strNoForward, BoxButtons::OK, BoxIcon::Exclamation);
            return;
        }
        // The note by its id, so that the composer answers its stored sender, not a name that two users share.
        if (reply)
            messageListOpeners().replyToNote(selected->lngID);
        else
            messageListOpeners().forwardNote(selected->lngID);
    });
}
