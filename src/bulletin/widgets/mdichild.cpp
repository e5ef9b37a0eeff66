/*
 * Wraps a bulletin board window in an MDI sub-window and later finds that frame again through the
 * window's parent widget, which is a QMdiSubWindow only while the window sits in an area.
 * addToMdiArea builds the frame without a maximise box and sizes it, so any later change to the
 * window's layout needs fitFrame again before the frame follows. Enter and Escape are added as
 * shortcuts that belong to the window.
 */
#include "bulletin/widgets/mdichild.h"

#include "toolkit/widgets/mdiframeicon.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>

QMdiSubWindow* addToMdiArea(QWidget* window, QMdiArea* area, bool minimise) {
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (minimise)
        flags |= Qt::WindowMinimizeButtonHint;
    QMdiSubWindow* sub = area->addSubWindow(window, flags);
    frameFollowsIcon(sub);
    sub->setOption(QMdiSubWindow::RubberBandResize, false);
    // Fitting must come after addSubWindow: before it the parent is no QMdiSubWindow, so fitFrame
    // would only adjust the window and leave the frame alone.
    fitFrame(window);
    return sub;
}

QMdiArea* mdiAreaOf(const QWidget* window) {
    const auto* sub = qobject_cast<const QMdiSubWindow*>(window->parentWidget());
    return sub ? sub->mdiArea() : nullptr;
}

QWidget* frameOf(QWidget* window) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return sub;
    return window;
}

void bringForward(QWidget* window) {
    QWidget* frame = frameOf(window);
    // showNormal restores a minimised frame before it is made the area's active sub-window.
    frame->showNormal();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
}

void fitFrame(QWidget* window) {
    window->adjustSize();
    // The fixed size keeps the user from resizing the frame, so its size changes only when this is
    // called again.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->setFixedSize(sub->sizeHint());
}

void releaseFrame(QWidget* window) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->deleteLater();
}

namespace {

void clickOnKey(QWidget* window, QPushButton* button, const QKeySequence& key) {
    // WidgetWithChildrenShortcut makes the key fire only while the focus is in the window or one
    // of its children, not in other windows of the same area.
    auto* shortcut = new QShortcut(key, window, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
}

} // namespace

void setDefaultButton(QWidget* window, QPushButton* button) {
    button->setDefault(true);
    // Return and the keypad's Enter are separate keys, so both are bound to the button.
    clickOnKey(window, button, QKeySequence(Qt::Key_Return));
    clickOnKey(window, button, QKeySequence(Qt::Key_Enter));
}

void setCancelButton(QWidget* window, QPushButton* button) {
    clickOnKey(window, button, QKeySequence(Qt::Key_Escape));
}
