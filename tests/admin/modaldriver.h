#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

class QTimer;

// Plays the user at the modal windows: each step waits until the named window is the active modal one, then
// acts on it once. Steps run in order while the object lives.
class ModalDriver {
public:
    using Action = std::function<void(QWidget*)>;
    explicit ModalDriver(std::vector<std::pair<QString, Action>> steps);
    ~ModalDriver();
    bool finished() const { return m_next == m_steps.size(); }

private:
    void tick();

    std::vector<std::pair<QString, Action>> m_steps;
    size_t m_next = 0;
    QPointer<QWidget> m_last;
    QTimer* m_timer;
};

// Small hands for the steps.
void typeInto(QWidget* window, const char* name, const QString& text);
void click(QWidget* window, const char* name);
