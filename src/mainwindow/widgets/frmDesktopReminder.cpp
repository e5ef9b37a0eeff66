/*
 * Builds the borderless note window: a text box that fills most of it, and a three-second
 * single-shot timer that every click restarts. A press on the window or on the text box's viewport
 * goes to clicked. The first time, clicked switches the window to a framed tool window; after that
 * it leaves the flags alone.
 */
#include "mainwindow/widgets/frmDesktopReminder.h"

#include "toolkit/widgets/twips.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTimer>

frmDesktopReminder::frmDesktopReminder(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), FormWindow(this), txtReminder(new QPlainTextEdit(this)),
      tmrFiveCount(new QTimer(this)) {
    setObjectName(QStringLiteral("frmDesktopReminder"));
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    txtReminder->setObjectName(QStringLiteral("txtReminder"));
    txtReminder->setPlainText(QStringLiteral("Text1"));
    txtReminder->setFrameShape(QFrame::NoFrame);
    // Presses on the text land on the edit's viewport and never reach the window's
    // mousePressEvent, so the window filters them.
    txtReminder->viewport()->installEventFilter(this);
    tmrFiveCount->setObjectName(QStringLiteral("tmrFiveCount"));
    tmrFiveCount->setInterval(3000);
    // The count switches itself off and does nothing else.
    tmrFiveCount->setSingleShot(true);
    resize(twipsSize(2000, 2000));
    layOut();
    setDeleteOnUnload(true);
    loadForm();
}

void frmDesktopReminder::layOut() {
    const int margin = twips(10);
    txtReminder->setGeometry(margin, margin, qMax(0, width() - twips(160)), qMax(0, height() - twips(160)));
}

void frmDesktopReminder::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void frmDesktopReminder::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    clicked();
}

bool frmDesktopReminder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtReminder->viewport() && event->type() == QEvent::MouseButtonPress)
        clicked();
    // Passing the event on keeps the press working in the text box.
    return QWidget::eventFilter(watched, event);
}

void frmDesktopReminder::clicked() {
    const Qt::WindowFlags framed = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (windowFlags() != framed) {
        const bool shown = isVisible();
        // setWindowFlags hides the window, so it is shown again only when it was visible before.
        setWindowFlags(framed);
        if (shown)
            show();
    }
    tmrFiveCount->start();
}
