#pragma once

#include "toolkit/widgets/formwindow.h"

#include <QDialog>

class QLabel;
class QProgressBar;

// A small progress dialog, "Refresh Status", that runs the shortened refresh of this client's data and windows
// (mainwindow/refreshsteps.h) and, when asked to be visible, shows each step's text and a bar from 0 to 9 while
// it works. Without title-bar buttons, not in the taskbar, centred on its owner. After a visible run it is
// hidden, not unloaded, keeping the last step's text and value.
class frmRefreshStatus : public QDialog, public FormWindow {
    Q_OBJECT
public:
    explicit frmRefreshStatus(QWidget* owner = nullptr);

    // Runs the steps; shows the dialog meanwhile when bolVisual is true and the main window is not minimised.
    // True when all nine steps ran.
    bool refreshProgressStart(bool bolVisual);

    // The window contract: nothing to redraw.
    void formRefresh() override {}

    QLabel* lblAction() const { return m_action; }
    QProgressBar* pbarBar() const { return m_bar; }

private:
    void setProgressRange(int minimum, int maximum);
    // The step's text and the bar's value, drawn at once.
    void showRefreshStep(const QString& text, int value);

    QLabel* m_action;
    QProgressBar* m_bar;
    bool m_result = false;
};
