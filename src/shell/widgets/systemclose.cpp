#include "shell/widgets/systemclose.h"

#include "platform/forms.h"
#include "shell/widgets/frmMain.h"
#include "shell/widgets/programstart.h"

#include <QApplication>
#include <QDialog>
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

// Ends a window as the program's own close does: a loaded window unloads without asking (its cancel may ask a
// question that nobody is there to answer), another dialog is rejected as Escape would, the rest closes.
void endWindow(QWidget* window) {
    const QList<QObject*> objects = forms::loadedObjects();
    const qsizetype loaded = objects.indexOf(window);
    if (loaded >= 0) {
        forms::loaded().at(loaded)->formClose();
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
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
    connect(&m_signals, &TerminationSignals::arrived, this, &SystemClose::begin);
    m_next.setSingleShot(true);
    connect(&m_next, &QTimer::timeout, this, &SystemClose::closeWhenFree);
}

SystemClose::~SystemClose() {
    if (g_instance == this)
        g_instance = nullptr;
    if (m_requested) {
        qApp->removeEventFilter(this);
        if (&boxService() == &m_quietBoxes)
            setBoxService(m_previousBoxes);
    }
}

void SystemClose::programRunning() {
    m_running = true;
    if (m_requested)
        m_next.start(0);
}

void SystemClose::begin() {
    if (m_requested) {
        // The user asked twice: the close is not waited for any longer.
        std::exit(kEndedAtOnce);
    }
    m_requested = true;
    m_previousBoxes = setBoxService(&m_quietBoxes);
    qApp->installEventFilter(this);
    m_next.start(0);
}

bool SystemClose::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || window->testAttribute(Qt::WA_DontShowOnScreen))
        return false;
    // Shown after the system asked the program to end: it stays off the screen, and a modal one ends inside the
    // loop that waits for it.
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
