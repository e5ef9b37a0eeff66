#include "modaldriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

ModalDriver::ModalDriver(std::vector<std::pair<QString, Action>> steps)
    : m_steps(std::move(steps)), m_timer(new QTimer) {
    m_timer->setInterval(10);
    QObject::connect(m_timer, &QTimer::timeout, [this] { tick(); });
    m_timer->start();
}

ModalDriver::~ModalDriver() {
    delete m_timer;
}

void ModalDriver::tick() {
    QWidget* modal = QApplication::activeModalWidget();
    if (finished() || !modal || !modal->isVisible() || modal == m_last)
        return;
    if (modal->objectName() != m_steps[m_next].first)
        return;
    m_last = modal;
    // Acted on from a timer of its own: a modal window that the action opens runs its loop outside this tick, so
    // the driver's timer goes on firing inside it.
    QTimer::singleShot(0, [action = m_steps[m_next++].second, window = QPointer<QWidget>(modal)] {
        if (window)
            action(window);
    });
}

void typeInto(QWidget* window, const char* name, const QString& text) {
    auto* box = window->findChild<QLineEdit*>(name);
    ASSERT_NE(box, nullptr) << name;
    box->setText(text);
}

void click(QWidget* window, const char* name) {
    auto* button = window->findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    button->click();
}
