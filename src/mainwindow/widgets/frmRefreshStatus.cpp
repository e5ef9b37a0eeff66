/*
 * Shows the progress of runRefreshSteps: the label takes each step's text and the bar its number
 * out of nine.
 */
#include "mainwindow/widgets/frmRefreshStatus.h"

#include "mainwindow/mainwindowshell.h"
#include "mainwindow/refreshsteps.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/twips.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

frmRefreshStatus::frmRefreshStatus(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FormWindow(this) {
    setObjectName(QStringLiteral("frmRefreshStatus"));
    setWindowTitle(QStringLiteral("Refresh Status"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_action = makeLabel(this, "lblAction", QStringLiteral("Label1"));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("pbarBar"));
    m_bar->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_action);
    layout->addWidget(m_bar);
    layout->addStretch();
    const QSize outer = twipsSize(4650, 1920);
    // The window is never smaller than the layout needs, and is then fixed at that size.
    resize(outer.expandedTo(sizeHint()));
    setFixedSize(size());
    loadForm();
}

bool frmRefreshStatus::refreshProgressStart(bool bolVisual) {
    m_result = false;
    const auto show = [this](const QString& text, qint32 step) { showRefreshStep(text, step); };
    // When the window is not asked to show, or the main window is minimised, the steps run with
    // the window hidden, still updating its label and bar.
    if (!bolVisual || mainWindowShell().isMinimised()) {
        m_result = runRefreshSteps(show);
        return m_result;
    }
    // The range 0 to 9 matches the nine step numbers, and the bar starts empty.
    setProgressRange(0, 9);
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    QDialog::show();
    m_result = runRefreshSteps(show);
    hide();
    return m_result;
}

void frmRefreshStatus::setProgressRange(int minimum, int maximum) {
    m_bar->setRange(minimum, maximum);
    m_bar->setValue(minimum);
}

void frmRefreshStatus::showRefreshStep(const QString& text, int value) {
    m_action->setText(text);
    m_bar->setValue(value);
    // The steps run without returning to the event loop, so the window is painted at once instead
    // of at the end.
    repaint();
}
