#include "shell/widgets/systemclose.h"

#include "platform/forms.h"
#include "shell/widgets/frmMain.h"
#include "shell/widgets/programstart.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <cstdlib>

namespace {

// How long the close waits for the modal windows it cancelled to leave their loops: 50 × 20 ms.
constexpr int kMaxWaits = 50;
constexpr int kWaitMs = 20;
// The exit code of a process ended by a second signal before its close was done.
constexpr int kEndedAtOnce = 1;

const SystemClose* g_instance = nullptr;

// Ends a window that is not one of the program's own as the user's Escape would, or its close box where Escape
// does nothing, so that a question asked there gets the user's own "no": a toolkit's message box rejected from
// outside answers with no button at all, which its asker may take for a yes. One that neither ends is rejected.
void cancelAsTheUser(QWidget* window) {
    const QPointer<QWidget> guard(window);
    const auto ended = [&guard] { return !guard || !guard->isVisible(); };
    QWidget* const focus = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(focus, &escape);
    if (ended())
        return;
    guard->close();
    if (ended())
        return;
    if (auto* dialog = qobject_cast<QDialog*>(guard.data()))
        dialog->reject();
}

// Ends a window as the program's own close does: a loaded window unloads without asking (its cancel may ask a
// question that nobody is there to answer), any other as the user would cancel it.
void endWindow(QWidget* window) {
    const QList<QObject*> objects = forms::loadedObjects();
    const qsizetype loaded = objects.indexOf(window);
    if (loaded >= 0) {
        forms::loaded().at(loaded)->formClose();
        return;
    }
    cancelAsTheUser(window);
}

// Ends the menu or the modal window in front; false when there is none.
bool cancelFrontWindow() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        return true;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    endWindow(modal);
    return true;
}

bool isModal(const QWidget& window) {
    return window.isModal() || window.testAttribute(Qt::WA_ShowModal);
}

} // namespace

SystemClose::SystemClose(QObject* parent) : QObject(parent) {
    g_instance = this;
    // From the start: a window shown after a signal that no loop has read yet stays off the screen too.
    qApp->installEventFilter(this);
    connect(&m_signals, &TerminationSignals::arrived, this, &SystemClose::begin);
    m_next.setSingleShot(true);
    connect(&m_next, &QTimer::timeout, this, &SystemClose::closeWhenFree);
}

SystemClose::~SystemClose() {
    if (g_instance == this)
        g_instance = nullptr;
    qApp->removeEventFilter(this);
    if (m_requested && &boxService() == &m_quietBoxes)
        setBoxService(m_previousBoxes);
}

void SystemClose::programRunning() {
    m_running = true;
    if (m_requested)
        m_next.start(0);
}

void SystemClose::begin(int signalNumber) {
    const bool repeated = m_heard.contains(signalNumber);
    m_heard.insert(signalNumber);
    // The same signal again once the close is under way: the close is not waited for any longer. Signals read before
    // it began (kill -TERM and kill -HUP together, as a session's end sends them) are the one request.
    if (m_closeBegun && repeated)
        std::exit(kEndedAtOnce);
    if (m_requested)
        return;
    m_requested = true;
    m_previousBoxes = setBoxService(&m_quietBoxes);
    m_next.start(0);
}

bool SystemClose::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType() || !requested())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || window->testAttribute(Qt::WA_DontShowOnScreen))
        return false;
    // Shown after the system asked the program to end, heard or not yet: it stays off the screen, and a modal one ends
    // inside the loop that waits for it.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    if (isModal(*window))
        QTimer::singleShot(0, window, [window = QPointer<QWidget>(window)] {
            if (window && window->isVisible())
                endWindow(window);
        });
    return false;
}

void SystemClose::closeWhenFree() {
    if (m_closing)
        return;
    m_closeBegun = true;
    // The windows end one at a time, each once the one in front of it has left its loop, and the close runs from
    // the main loop once they all have left theirs; one that will not leave is closed with the rest.
    if (m_waits < kMaxWaits && cancelFrontWindow()) {
        ++m_waits;
        m_next.start(kWaitMs);
        return;
    }
    // The start-up runs on to its end, showing nothing; programRunning closes then.
    if (!m_running)
        return;
    m_closing = true;
    if (gfrmMain)
        gfrmMain->closeBySystem();
    // Not a quit, which a window still up (the splash) would refuse.
    QCoreApplication::exit(0);
}

bool systemCloseRequested() {
    return g_instance && g_instance->requested();
}
