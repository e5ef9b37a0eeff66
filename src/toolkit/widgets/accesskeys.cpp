/*
 * Installs an application-wide event filter that settles ambiguous Alt-key shortcuts for one main
 * window. If the focused MDI child has exactly one visible, enabled button with the key, that
 * button is focused and clicked. Otherwise the menu bar's matching top entry is taken. Returning
 * false at any step leaves the event to Qt's own handling.
 */
#include "toolkit/widgets/accesskeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>

namespace {

bool usable(const QWidget* control) {
    return control->isVisible() && control->isEnabled();
}

// The child window that holds the focus, if any.
QMdiSubWindow* focusedChild(const QMainWindow* window) {
    // Walks up from the focus widget and stops at the main window, so focus outside any child (or
    // no focus) yields none.
    for (QWidget* w = QApplication::focusWidget(); w && w != window; w = w->parentWidget())
        if (auto* child = qobject_cast<QMdiSubWindow*>(w))
            return child;
    return nullptr;
}

// The usable controls of the child with that access key.
QList<QAbstractButton*> controlsWithKey(const QMdiSubWindow* child, const QKeySequence& key) {
    QList<QAbstractButton*> found;
    // The search is recursive, so buttons nested inside the child's layouts count; mnemonic takes
    // the ampersand letter of the text.
    for (QAbstractButton* button : child->findChildren<QAbstractButton*>())
        if (usable(button) && QKeySequence::mnemonic(button->text()) == key)
            found << button;
    return found;
}

QAction* menuEntryWithKey(const QMenuBar* bar, const QKeySequence& key) {
    for (QAction* entry : bar->actions())
        if (entry->isVisible() && entry->isEnabled() && QKeySequence::mnemonic(entry->text()) == key)
            return entry;
    return nullptr;
}

class AccessKeyResolver : public QObject {
public:
    explicit AccessKeyResolver(QMainWindow* window) : QObject(window), m_window(window) {}

    bool eventFilter(QObject* receiver, QEvent* event) override {
        // Only ambiguous shortcuts are handled here; all others pass through untouched.
        if (event->type() != QEvent::Shortcut || !static_cast<QShortcutEvent*>(event)->isAmbiguous())
            return false;
        auto* widget = qobject_cast<QWidget*>(receiver);
        // Shortcuts aimed at widgets of other top-level windows are left alone.
        if (!widget || widget->window() != m_window)
            return false;
        return act(static_cast<QShortcutEvent*>(event)->key());
    }

private:
    bool act(const QKeySequence& key) {
        if (const QMdiSubWindow* child = focusedChild(m_window)) {
            const QList<QAbstractButton*> controls = controlsWithKey(child, key);
            // Several of them share the key within the child: Qt's own turn-taking among them holds.
            if (controls.size() > 1)
                return false;
            if (controls.size() == 1) {
                controls.first()->setFocus(Qt::ShortcutFocusReason);
                controls.first()->click();
                return true;
            }
        }
        QMenuBar* bar = m_window->menuBar();
        QAction* entry = menuEntryWithKey(bar, key);
        if (!entry)
            return false;
        // An entry with a submenu becomes the bar's active action rather than being triggered; a
        // plain entry fires at once.
        if (entry->menu())
            bar->setActiveAction(entry);
        else
            entry->trigger();
        return true;
    }

    QMainWindow* m_window;
};

} // namespace

void resolveAccessKeys(QMainWindow* window) {
    qApp->installEventFilter(new AccessKeyResolver(window));
}
