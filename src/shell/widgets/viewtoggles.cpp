/*
 * Turns each View and Debug menu toggle into opening or closing its window. Each handler reads the
 * item's current check mark and either shows the window in the main window's MDI area or closes
 * the loaded instance. The debug toggle also sets or clears the status bar's Debug panel, so the
 * panel follows the window.
 */
#include "shell/widgets/viewtoggles.h"

#include "bulletin/widgets/frmBulletinBoard.h"
#include "diagnostics/widgets/frmDebugWindow.h"
#include "mainwindow/mainview.h"
#include "messages/widgets/frmMyMessages.h"
#include "session/mainmenus.h"
#include "shell/widgets/frmMain.h"
#include "shell/widgets/statusboardwindows.h"

namespace {

// Looks the check mark up by the item's name, converted from the ASCII literal.
bool checked(const char* item) {
    return isMenuItemChecked(QString::fromLatin1(item));
}

// Closes the window only when an instance is loaded; a toggle turned off with no window open does
// nothing.
template <class Window> void closeLoaded() {
    if (Window* window = Window::instance())
        window->formClose();
}

} // namespace

void mnuCPForm_Click(frmMain& window) {
    if (checked("mnuCPForm"))
        showControlPanel(window.mdiArea());
    else
        hideControlPanel();
}

void mnuBulletinBoard_Click(frmMain& window) {
    if (checked("mnuBulletinBoard"))
        frmBulletinBoard::formShow(window.mdiArea());
    else
        closeLoaded<frmBulletinBoard>();
}

void mnuViewMessages_Click(frmMain& window) {
    if (checked("mnuViewMessages"))
        frmMyMessages::formShow(window.mdiArea());
    else
        closeLoaded<frmMyMessages>();
}

void mnuDebugWindow_Click(frmMain& window) {
    if (checked("mnuDebugWindow")) {
        frmDebugWindow::formShow(window.mdiArea());
        mainView().setPanel(MainView::Debug, QStringLiteral("DEBUG"));
        return;
    }
    closeLoaded<frmDebugWindow>();
    // An empty text clears the panel whether or not a debug window was loaded.
    mainView().setPanel(MainView::Debug, QString());
}
