#include "toolkit/widgets/formwindow.h"

#include <QCloseEvent>
#include <QPointer>
#include <QWidget>

// Sees the close events of the window before the window's own handler does.
class CloseWatcher : public QObject {
public:
    CloseWatcher(QWidget* window, FormWindow* form) : QObject(window), m_form(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Close)
            return m_form->closeRequested(static_cast<QCloseEvent*>(event));
        return false;
    }

private:
    FormWindow* m_form;
};

FormWindow::FormWindow(QWidget* window) : m_window(window), m_watcher(new CloseWatcher(window, this)) {
    m_window->installEventFilter(m_watcher);
}

FormWindow::~FormWindow() {
    forms::remove(this);
    delete m_watcher;
}

void FormWindow::loadForm() {
    m_loaded = true;
    forms::add(m_window, this);
}

void FormWindow::unloadForm(int result) {
    if (!m_loaded)
        return;
    m_loaded = false;
    forms::remove(this);
    formUnload();
    const bool deleteLater = m_deleteOnUnload;
    const QPointer<QWidget> window = m_window; // a handler of done()'s signals may delete it at once
    auto* dialog = qobject_cast<QDialog*>(m_window);
    if (m_closing) {
        // Inside a close event the close itself hides the window (and so ends a running exec()).
        if (dialog)
            dialog->setResult(result);
    } else if (dialog) {
        dialog->done(result);
    } else {
        m_window->hide();
    }
    if (deleteLater && window)
        window->deleteLater();
}

bool FormWindow::closeRequested(QCloseEvent* event) {
    if (!m_loaded)
        return false;
    // The question may run an event loop in which a refresh pass unloads and deletes the window.
    const QPointer<QWidget> window = m_window;
    const bool agreed = formQueryUnload();
    if (!window)
        return true;
    if (!agreed) {
        event->ignore();
        return true;
    }
    m_closing = true;
    unloadForm();
    m_closing = false;
    event->accept();
    return true;
}
