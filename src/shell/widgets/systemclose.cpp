#include "shell/widgets/systemclose.h"

#include "shell/widgets/frmMain.h"
#include "shell/widgets/programstart.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace {

// How long the close waits for the modal windows it cancelled to leave their loops: 50 × 20 ms.
constexpr int kMaxWaits = 50;
constexpr int kWaitMs = 20;

// Cancels the menu and the modal window in front, as Escape would; false when there is none.
bool cancelFrontWindow() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        return true;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
    return true;
}

} // namespace

SystemClose::SystemClose(QObject* parent) : QObject(parent) {
    connect(&m_signals, &TerminationSignals::arrived, this, &SystemClose::begin);
}

SystemClose::~SystemClose() {
    if (m_requested && &boxService() == &m_quietBoxes)
        setBoxService(m_previousBoxes);
}

void SystemClose::programRunning() {
    m_running = true;
    if (m_requested)
        closeWhenFree();
}

void SystemClose::begin() {
    if (m_requested)
        return;
    m_requested = true;
    m_previousBoxes = setBoxService(&m_quietBoxes);
    cancelFrontWindow();
    if (m_running)
        QTimer::singleShot(0, this, &SystemClose::closeWhenFree);
}

void SystemClose::closeWhenFree() {
    if (m_closing)
        return;
    // The close runs from the main loop once the cancelled windows have left theirs; one that will not leave
    // is closed with the rest.
    if (m_waits < kMaxWaits && cancelFrontWindow()) {
        ++m_waits;
        QTimer::singleShot(kWaitMs, this, &SystemClose::closeWhenFree);
        return;
    }
    m_closing = true;
    if (gfrmMain)
        gfrmMain->closeBySystem();
    QCoreApplication::quit();
}
