#pragma once

#include "toolkit/widgets/formwindow.h"

#include <QWidget>

class QPlainTextEdit;
class QTimer;

// A note on the desktop: a borderless square holding one text box. The first click on it gives it a small
// sizable frame for the rest of its life. Nothing is stored: the text goes with the window.
class frmDesktopReminder : public QWidget, public FormWindow {
    Q_OBJECT
public:
    explicit frmDesktopReminder(QWidget* parent = nullptr);

    void formRefresh() override {}

    QPlainTextEdit* txtReminder;
    QTimer* tmrFiveCount;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The tool-window frame, and the count started afresh.
    void clicked();
    void layOut();
};
