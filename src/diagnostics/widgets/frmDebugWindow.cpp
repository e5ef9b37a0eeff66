/*
 * Keeps a single Debug window, tracked by a file-level QPointer, that shows trace lines as they
 * arrive. formShow brings the open one forward, or else creates a new one, either inside the given
 * MDI area with no control box or as a top-level window. displayLine sends a line to that
 * instance, and display appends it only while the window is visible, then scrolls to the end. The
 * block limit keeps the newest 5000 lines. Unloading releases the window's frame.
 */
#include "diagnostics/widgets/frmDebugWindow.h"

#include "bulletin/widgets/mdichild.h"
#include "toolkit/widgets/mdiframeicon.h"
#include "toolkit/widgets/twips.h"
#include "util/trap.h"

#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The QPointer clears itself when the window is destroyed, so a stale address is never returned.
QPointer<frmDebugWindow> g_window;

} // namespace

frmDebugWindow::frmDebugWindow() : FormWindow(this), txtListen(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("frmDebugWindow"));
    setWindowTitle(QStringLiteral("Debug Window"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/brevantix.png")));
    setDeleteOnUnload(true);
    txtListen->setObjectName(QStringLiteral("txtListen"));
    // Past 5000 lines, the oldest line is dropped for each new one.
    txtListen->setMaximumBlockCount(kNetListenLines);
    txtListen->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtListen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The text area is painted in the button colour rather than the usual white.
    txtListen->setBackgroundRole(QPalette::Button);
    QPalette palette = txtListen->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    txtListen->setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(100), twips(100), twips(100), twips(100));
    layout->addWidget(txtListen);
    txtListen->setMinimumSize(twipsSize(10700, 2250));
    g_window = this;
    loadForm();
}

frmDebugWindow* frmDebugWindow::formShow(QMdiArea* mdiArea) {
    // If the body fails, trapped returns its nullptr fallback.
    return trapped("frmDebugWindow::formShow", static_cast<frmDebugWindow*>(nullptr), [&] {
        if (frmDebugWindow* open = instance()) {
            bringForward(open);
            return open;
        }
        auto* window = new frmDebugWindow;
        if (!mdiArea) {
            window->show();
            return window;
        }
        // No control box: the Debug menu opens and closes it.
        QMdiSubWindow* sub =
            mdiArea->addSubWindow(window, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        frameFollowsIcon(sub);
        fitFrame(window);
        sub->show();
        return window;
    });
}

frmDebugWindow* frmDebugWindow::instance() {
    // The window must both exist and still be loaded; a window that has been unloaded but not yet
    // deleted counts as closed.
    return g_window && g_window->isLoaded() ? g_window.data() : nullptr;
}

void frmDebugWindow::displayLine(const QString& strDebug) {
    if (frmDebugWindow* open = instance())
        open->display(strDebug);
}

void frmDebugWindow::display(const QString& strDebug) {
    trapped("frmDebugWindow::display", [&] {
        // A line that arrives while the window is hidden is dropped, not queued.
        if (!isVisible())
            return;
        txtListen->appendPlainText(strDebug);
        // Moving the cursor and then forcing the scroll bar to its maximum keeps the newest line
        // in view.
        txtListen->moveCursor(QTextCursor::End);
        txtListen->verticalScrollBar()->setValue(txtListen->verticalScrollBar()->maximum());
    });
}

QString frmDebugWindow::text() const {
    return txtListen->toPlainText();
}

void frmDebugWindow::formUnload() {
    releaseFrame(this);
}
