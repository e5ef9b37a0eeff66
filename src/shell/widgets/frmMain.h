#pragma once

#include "mainwindow/closing.h"
#include "mainwindow/mainwindowshell.h"
#include "platform/forms.h"
#include "shell/widgets/screenstate.h"

#include <QMainWindow>
#include <QStringList>
#include <optional>

class MainStatusBar;
class QMdiArea;
class QMenu;
class QSystemTrayIcon;
class UdpSendReceive;
class WindowPlaced;

// The program's main window: an MDI frame with the menus, the status bar, the pictures and the tray icon. Its
// menus are built from the main window's menu items (session/menuitems.h), each a QAction named by its control
// name, and follow the states the settings give them (session/mainmenus.h); the status-bar panels, caption, icon
// and tray icon follow the main view (mainwindow/mainview.h). The main window is the first window of the window
// registry; its formClose does nothing. Where the desktop has no tray, "to the tray" only minimises it.
// Its state on the screen has one owner (ScreenState), which its events feed. It fits its place (widened for the
// panels, whole on the work area) only where it came on the screen itself, first shown or brought back, once the
// window manager has placed it (WindowPlaced): a maximise, a move or a resize by the window manager or the user
// stays as it was made. A window to go on the screen maximised is maximised once that fit is done, so that the
// window manager gives back the fitted place when it unmaximises.
class frmMain : public QMainWindow, public Form, public MainWindowShell {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    QMdiArea* mdiArea() const { return m_mdi; }
    MainStatusBar* sbStatusBar() const { return m_statusBar; }
    // The pop-up menu of a user in a status table, and the tray icon's menu.
    QMenu* mnuPopUpMenu() const { return popUpMenu("mnuPopUpMenu"); }
    QMenu* mnuSysTrayMenu() const { return popUpMenu("mnuSysTrayMenu"); }
    // A pop-up menu by its control name; nullptr for another name.
    QMenu* popUpMenu(const char* name) const;
    // The tray icon while the desktop has a tray; nullptr elsewhere.
    QSystemTrayIcon* trayIcon() const { return m_tray; }
    // The socket on which the notifications are sent and received, once the load attached it.
    UdpSendReceive* winsockUDPSendReceive() const { return m_socket; }
    // The names of the menu commands that found no menu item to bind to: none in a sound build.
    QStringList unboundMenuItems() const { return m_unbound; }

    // The window contract: the tray menu's restore item names what it will do; while the window system shows the
    // window, not minimised, it shows and records its place (lngFormLeft, lngFormTop in twips) and its state for the
    // tray's restore. A window in the tray, or on its way to minimised or back, is not on the screen: it neither
    // shows nor records.
    void formRefresh() override;
    void formClose() override {}

    // The tray's restore command and its left click: back to the remembered state from minimised or the tray,
    // otherwise minimised (not hidden).
    void mnuSTPRestore_Click();
    // A second copy's request: back from minimised or the tray in the remembered state, and in front.
    void bringBack();

    // MainWindowShell: what the main window's logic asks of the window.
    bool isMinimised() const override;
    void minimise() override;
    void hideInTray() override;
    void saveWindowLayout() override;
    void unload() override;
    // The system ends the program (a signal): a close of "any other cause", which no tray check mark holds back.
    void closeBySystem();
    // The state the load shows the window in. Until then the window only keeps it (it counts as minimised when it
    // will show minimised): nothing shows or creates it before the panels have their texts, so that the window
    // manager sees it once, at the width they need.
    void setStartupState(Qt::WindowState state) { m_screen.setStartState(state); }
    // The end of the load: the window comes on the screen in its start-up state, at the width its panels need (also
    // the width it comes back at from minimised or maximised), or, in the tray where asked and there is one, stays
    // hidden there. Its start-up state, normal or maximised, is the one the tray's restore returns to.
    void showLoaded(bool inTray);
    void popUp(const char* name, const QPoint& at) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildPictures();
    void connectCommands();
    void onCommand(const char* name, void (*command)());
    // Shows the settings' state of one menu entry.
    void showMenuState(const QString& name);
    void showIcon();
    void showCaption();
    void showTray();
    // A tray icon is up that can bring a hidden window back: only then is the window hidden in the tray.
    bool trayCanBringBack() const;
    void showBusy();
    // The width the status bar needs for its panels' whole texts.
    int panelsWidth() const;
    // Widened for the panels' texts where its state and the screen allow; true when it was.
    bool keepRoomForPanels();
    // The layouts brought up to date at once, and the window widened for its panels where its state allows.
    void settleLayout();
    // Placed by the window manager as it came on the screen: widened for the panels and whole on the screen.
    void fitPlaced();

    QMdiArea* m_mdi;
    MainStatusBar* m_statusBar;
    UdpSendReceive* m_socket;
    QSystemTrayIcon* m_tray = nullptr;
    std::optional<UnloadMode> m_unloadMode;
    bool m_busyShown = false;
    ScreenState m_screen;
    WindowPlaced* m_placement;
    QStringList m_unbound;
};
