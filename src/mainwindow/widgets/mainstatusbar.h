#pragma once

#include <QStatusBar>

class QLabel;

// The main window's status bar sbStatusBar: ten panels (labels named sbStatusBarPanel1 to sbStatusBarPanel10)
// that show the main view's panel texts; panel 4 takes the room the others leave, panels 9 and 10 show today's
// date and the time of day. A panel is at least as wide as its width in twips and grows to its text where there
// is room. The three count panels give way where there is not: cut with an ellipsis, the whole text in their tip,
// so that the bar's least width does not grow with the counts.
class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit MainStatusBar(QWidget* parent = nullptr);
    QLabel* panel(int n) const;

private:
    void showText(int n, const QString& text);
    void showPanel(int n);
    void showClock();

    QList<QLabel*> m_panels;
};
