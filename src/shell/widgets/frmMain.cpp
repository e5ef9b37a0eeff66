#include "shell/widgets/frmMain.h"

#include "mainwindow/announcedmessages.h"
#include "mainwindow/dbsession.h"
#include "mainwindow/iconcycle.h"
#include "mainwindow/maintimers.h"
#include "mainwindow/mainview.h"
#include "mainwindow/refreshpass.h"
#include "mainwindow/widgets/mainstatusbar.h"
#include "net/notificationsocket.h"
#include "platform/udpsocket.h"
#include "session/classMyPreferences.h"
#include "session/mainmenus.h"
#include "session/menuitems.h"
#include "shell/widgets/menubindings.h"
#include "shell/widgets/statusmenus.h"
#include "startup/widgets/windowlayout.h"
#include "toolkit/widgets/accesskeys.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/pictures.h"
#include "toolkit/widgets/removedstate.h"
#include "toolkit/widgets/screenplace.h"
#include "toolkit/widgets/twips.h"
#include "toolkit/widgets/windowplaced.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSessionManager>
#include <QShowEvent>
#include <QSizeGrip>
#include <QSystemTrayIcon>
#include <QWindow>

namespace {

constexpr qint32 kNormal = 0;
constexpr qint32 kMinimised = 1;
constexpr qint32 kMaximised = 2;

QMenu* namedMenu(QWidget* parent, const char* name, const char* caption) {
    auto* menu = new QMenu(QString::fromUtf8(caption), parent);
    menu->setObjectName(QString::fromUtf8(name));
    menu->menuAction()->setObjectName(QString::fromUtf8(name));
    return menu;
}

void addItems(QMenu* menu, std::span<const MenuItemSpec> items) {
    for (const MenuItemSpec& item : items) {
        if (!item.name) {
            menu->addSeparator()->setVisible(!item.hidden);
            continue;
        }
        if (!item.submenu.empty()) {
            QMenu* submenu = namedMenu(menu, item.name, item.caption);
            addItems(submenu, item.submenu);
            menu->addMenu(submenu);
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromUtf8(item.name));
        action->setCheckable(item.checkable);
        if (item.shortcut)
            action->setShortcut(QKeySequence(QString::fromUtf8(item.shortcut)));
    }
}

// A menu with its items; the menu's own action (its entry in the menu bar) carries the menu's control name too.
QMenu* buildMenu(QWidget* parent, const MenuSpec& spec) {
    QMenu* menu = namedMenu(parent, spec.name, spec.caption);
    addItems(menu, spec.items);
    return menu;
}

qint32 windowStateNumber(Qt::WindowStates state) {
    if (state & Qt::WindowMinimized)
        return kMinimised;
    return (state & Qt::WindowMaximized) ? kMaximised : kNormal;
}

qint64 toTwips(const QWidget* window, int pixels) {
    return qint64(pixels) * 1440 / qMax(1, window->logicalDpiY());
}

// The Window menu's Close: the active child window unloads.
void closeActiveChild(QMdiArea* area) {
    const QMdiSubWindow* active = area->activeSubWindow();
    if (auto* form = active ? dynamic_cast<Form*>(active->widget()) : nullptr)
        form->formClose();
}

} // namespace

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent), m_mdi(new QMdiArea(this)), m_statusBar(new MainStatusBar(this)),
      m_socket(new UdpSendReceive(this)), m_screen(*this), m_placement(WindowPlaced::of(this)) {
    setObjectName(QStringLiteral("frmMain"));
    m_socket->setObjectName(QStringLiteral("winsockUDPSendReceive"));
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    // Child windows keep their places when the area shrinks: it scrolls to those that lie past its edges.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    setStatusBar(m_statusBar);
    resize(800, 600);
    connect(m_placement, &WindowPlaced::placed, this, &frmMain::fitPlaced);
    for (const MenuSpec* popUp : menuitems::kPopUpMenus)
        buildMenu(this, *popUp);
    for (const MenuSpec& spec : menuitems::kMenuBar)
        menuBar()->addMenu(buildMenu(this, spec));
    for (const QString& name : mainMenus().names())
        showMenuState(name);
    resolveAccessKeys(this);
    connect(&mainMenus(), &MainMenus::changed, this, &frmMain::showMenuState);
    buildPictures();
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray = new QSystemTrayIcon(this);
        m_tray->setObjectName(QStringLiteral("SysTrayIcon"));
        m_tray->setContextMenu(mnuSysTrayMenu());
        connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger)
                mnuSTPRestore_Click();
            else if (reason == QSystemTrayIcon::Context)
                activateWindow();
        });
    }
    const MainView& view = mainView();
    connect(&view, &MainView::iconChanged, this, &frmMain::showIcon);
    connect(&view, &MainView::captionChanged, this, &frmMain::showCaption);
    connect(&view, &MainView::trayShownChanged, this, &frmMain::showTray);
    connect(&view, &MainView::busyChanged, this, &frmMain::showBusy);
    showIcon();
    showCaption();
    showTray();
    connectCommands();
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
            m_unloadMode = UnloadMode::SessionEnd;
            close();
        });
    forms::add(this, this);
}

frmMain::~frmMain() {
    if (&mainWindowShell() == this)
        setMainWindowShell(nullptr);
    if (::winsockUDPSendReceive() == m_socket)
        attachNotificationSocket(nullptr);
    if (m_busyShown)
        QApplication::restoreOverrideCursor();
    stopMainTimers();
}

QMenu* frmMain::popUpMenu(const char* name) const {
    return findChild<QMenu*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void frmMain::buildPictures() {
    static const std::pair<const char*, Picture> pictures[] = {
        {"pctAdmin", Picture::Admin}, {"pctBlue", Picture::Blue},         {"pctCalendar", Picture::Calendar},
        {"pctGreen", Picture::Green}, {"pctInbox", Picture::Inbox},       {"pctLog", Picture::Log},
        {"pctNote", Picture::Note},   {"pctPhone", Picture::Phone},       {"pctRainbow", Picture::Rainbow},
        {"pctRed", Picture::Red},     {"pctVacation", Picture::Vacation}, {"pctYellow", Picture::Yellow},
        {"pctBBS", Picture::BBS},
    };
    for (const auto& [name, picture] : pictures) {
        auto* holder = new QLabel(this);
        holder->setObjectName(QString::fromLatin1(name));
        holder->setPixmap(picturePixmap(picture));
        holder->setProperty("resourceId", qint32(picture));
        holder->hide();
    }
}

void frmMain::onCommand(const char* name, void (*command)()) {
    if (!bindMenuCommand(this, name, command))
        m_unbound << QString::fromLatin1(name);
}

void frmMain::connectCommands() {
    onCommand("mnuConnect", mnuConnect_Click);
    onCommand("mnuDisconnect", mnuDisconnect_Click);
    onCommand("mnuExit", mnuExit_Click);
    onCommand("mnuExitBypass", mnuExitBypass_Click);
    onCommand("mnuSTPExit", mnuExit_Click);
    onCommand("mnuSTPExitBypass", mnuExitBypass_Click);
    onCommand("mnuRefresh", mnuRefresh_Click);
    onCommand("mnuSysTray", mnuSysTray_Click);
    onCommand("mnuStandardView", mnuStandardView_Click);
    onCommand("mnuStandard2View", mnuStandardView_Click);
    onCommand("mnuWindowCloseAll", mnuWindowCloseAll_Click);
    onCommand("mnuOpenNewMessages", mnuOpenNewMessages_Click);
    onCommand("mnuSTPOpenNewMessages", mnuOpenNewMessages_Click);
    m_unbound << connectStatusMenus(this);
    m_unbound << connectMenuCommands(*this);
    connect(findChild<QAction*>(QStringLiteral("mnuStatusBar")), &QAction::triggered, this, [this](bool checked) {
        checkMenuItem(QStringLiteral("mnuStatusBar"), checked);
        m_statusBar->setVisible(checked);
    });
    connect(findChild<QAction*>(QStringLiteral("mnuWindowClose")), &QAction::triggered, this,
            [this] { closeActiveChild(m_mdi); });
    connect(findChild<QAction*>(QStringLiteral("mnuSTPRestore")), &QAction::triggered, this,
            &frmMain::mnuSTPRestore_Click);
}

void frmMain::showMenuState(const QString& name) {
    const std::optional<MenuItemState> state = mainMenus().item(name);
    QAction* action = findChild<QAction*>(name);
    if (!state || !action)
        return;
    action->setEnabled(state->enabled);
    action->setVisible(state->visible);
    action->setText(state->caption);
    action->setChecked(state->checked);
}

void frmMain::showIcon() {
    const QIcon icon(picturePixmap(mainView().icon()));
    setWindowIcon(icon);
    if (m_tray)
        m_tray->setIcon(icon);
}

void frmMain::showCaption() {
    setWindowTitle(mainView().caption());
    if (m_tray)
        m_tray->setToolTip(plainTip(trayTip(mainView().caption())));
}

void frmMain::showTray() {
    if (m_tray)
        m_tray->setVisible(mainView().trayShown());
}

void frmMain::showBusy() {
    if (mainView().busy() == m_busyShown)
        return;
    m_busyShown = mainView().busy();
    if (m_busyShown)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void frmMain::formRefresh() {
    setMenuCaptions({QStringLiteral("mnuSTPRestore")}, isMinimised() ? QStringLiteral("Restore Brevantix Window")
                                                                     : QStringLiteral("Minimize Brevantix Window"));
    if (!m_screen.onScreen())
        return;
    setVisible(true);
    setProperty("lngFormLeft", toTwips(this, x()));
    setProperty("lngFormTop", toTwips(this, y()));
    gobjMyPreferences.intCurVisualMode = windowStateNumber(windowState());
}

bool frmMain::isMinimised() const {
    return m_screen.offScreen();
}

void frmMain::minimise() {
    m_screen.minimise();
}

void frmMain::showLoaded(bool inTray) {
    // The normal size settles while the window is hidden and in normal state: a resize of a minimised or maximised
    // window would bring it back to normal.
    settleLayout();
    m_screen.show(inTray && trayCanBringBack());
}

void frmMain::mnuSTPRestore_Click() {
    if (isMinimised())
        m_screen.bringBack();
    else
        m_screen.minimise();
    formRefresh();
}

void frmMain::bringBack() {
    m_screen.bringBack();
    formRefresh();
}

bool frmMain::trayCanBringBack() const {
    return m_tray && m_tray->isVisible();
}

void frmMain::hideInTray() {
    m_screen.toTray(trayCanBringBack());
}

void frmMain::saveWindowLayout() {
    ::saveWindowLayout(m_screen.state() == ScreenState::State::Shown);
}

void frmMain::unload() {
    m_unloadMode = UnloadMode::Program;
    close();
}

void frmMain::closeBySystem() {
    m_unloadMode = UnloadMode::TaskManager;
    close();
}

void frmMain::popUp(const char* name, const QPoint& at) {
    if (QMenu* menu = popUpMenu(name))
        menu->popup(at);
}

void frmMain::closeEvent(QCloseEvent* event) {
    // A close that neither the Exit commands nor the end of the desktop session asked for is the user's.
    const UnloadMode mode = m_unloadMode.value_or(UnloadMode::User);
    m_unloadMode.reset();
    if (!queryUnload(mode)) {
        event->ignore();
        return;
    }
    unloadMainWindow();
    event->accept();
}

bool frmMain::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        m_screen.placeChanged();
    // Panels widen with their texts; once the layout has taken a new text, the window makes room for it where the
    // screen has it (a minimised or maximised window, once it is back), and a placed window widened past the work
    // area's edge moves back into it (before it is placed, its place is not known).
    if (event->type() == QEvent::LayoutRequest && keepRoomForPanels() && m_placement->isPlaced())
        keepOnScreen(*this);
    return handled;
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // The window system's own word on the window: every report of its state reaches the native window, also one
    // that leaves the widget's state as it is.
    if (watched == windowHandle()) {
        if (event->type() == QEvent::WindowStateChange)
            m_screen.reported(windowHandle()->windowStates());
        else if (event->type() == QEvent::Expose && windowHandle()->isExposed())
            m_screen.exposed();
    }
    return QMainWindow::eventFilter(watched, event);
}

bool frmMain::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    // A window manager removes the state of a window it withdraws (to the tray): the platform keeps it for the
    // window's return.
    if (isVisible())
        readRemovedStateAnew(eventType, message);
    return QMainWindow::nativeEvent(eventType, message, result);
}

void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // A new minimum size is told the window system with the window's present size, which a window manager (icewm)
    // keeps as the size to give back when it unmaximises: the minimum follows the layout in normal state alone.
    layout()->setSizeConstraint(inNormalState(*this) ? QLayout::SetDefaultConstraint : QLayout::SetNoConstraint);
    formRefresh();
}

int frmMain::panelsWidth() const {
    int width = m_statusBar->sizeHint().width();
    // Until the status bar first shows, its size grip is hidden and left out of its measure; it will take room.
    const auto* grip = m_statusBar->findChild<QSizeGrip*>();
    if (grip && grip->isHidden() && m_screen.state() == ScreenState::State::NotShown)
        width += grip->sizeHint().width() + m_statusBar->layout()->spacing();
    return width;
}

bool frmMain::keepRoomForPanels() {
    // Room for the panels' whole texts as far as the screen's work area is wide; past that the count panels give
    // way. Only in normal state: a resize would bring a minimised or maximised window back to normal.
    if (!inNormalState(*this))
        return false;
    const int needed = qMax(minimumSizeHint().width(), qMin(panelsWidth(), widestOnScreen(*this)));
    if (width() >= needed)
        return false;
    resize(needed, height());
    return true;
}

void frmMain::settleLayout() {
    // A window that has not been shown gets no layout requests, and its layouts keep what they measured first: they
    // measure its texts anew here, in the fonts it shows them in.
    ensurePolished();
    for (QLayout* nested : m_statusBar->findChildren<QLayout*>())
        nested->invalidate();
    m_statusBar->updateGeometry();
    layout()->invalidate();
    layout()->activate();
    keepRoomForPanels();
}

void frmMain::fitPlaced() {
    const QRect before = frameGeometry();
    keepRoomForPanels();
    keepOnScreen(*this);
    // The window manager answers the change, and may put the window elsewhere once more (one that keeps the inside
    // where it was): fitted again once it has done.
    if (frameGeometry() != before)
        m_placement->awaitAnswer();
    if (m_placement->isPlaced())
        m_screen.placed();
}

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    // The size grip has come with the status bar: the panels' room is measured with it before the window maps.
    settleLayout();
    if (QWindow* native = windowHandle()) {
        native->removeEventFilter(this);
        native->installEventFilter(this);
    }
    m_screen.shownByCode();
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    formRefresh();
}
