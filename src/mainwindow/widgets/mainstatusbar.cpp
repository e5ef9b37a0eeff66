#include "mainwindow/widgets/mainstatusbar.h"

#include "mainwindow/mainview.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "toolkit/widgets/twips.h"

#include <QLabel>
#include <QTimer>

namespace {

// Widths in twips of panels 1 to 10; panel 4 stretches.
constexpr int kPanelTwips[MainView::kPanelCount] = {2200, 2200, 2200, 0, 1000, 1000, 1200, 1000, 1000, 1000};
constexpr int kClockPeriodMs = 1000;

// A panel: never narrower than its width in twips, nor than its text.
class Panel : public QLabel {
public:
    Panel(QWidget* parent, int widthTwips) : QLabel(parent), m_width(twips(widthTwips)) {}
    QSize minimumSizeHint() const override {
        const QSize text = QLabel::sizeHint();
        return {qMax(m_width, text.width()), text.height()};
    }
    QSize sizeHint() const override { return minimumSizeHint(); }

private:
    int m_width;
};

} // namespace

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("sbStatusBar"));
    setSizeGripEnabled(true);
    for (int n = 1; n <= MainView::kPanelCount; ++n) {
        auto* label = new Panel(this, kPanelTwips[n - 1]);
        label->setObjectName(QStringLiteral("sbStatusBarPanel%1").arg(n));
        label->setTextFormat(Qt::PlainText);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        addPermanentWidget(label, n == MainView::Stretch ? 1 : 0);
        m_panels << label;
        showPanel(n);
    }
    connect(&mainView(), &MainView::panelChanged, this, &MainStatusBar::showPanel);
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &MainStatusBar::showClock);
    clock->start(kClockPeriodMs);
    showClock();
}

QLabel* MainStatusBar::panel(int n) const {
    return m_panels.value(n - 1);
}

void MainStatusBar::showPanel(int n) {
    if (n != MainView::Date && n != MainView::Time)
        panel(n)->setText(mainView().panel(n));
}

void MainStatusBar::showClock() {
    const QDateTime moment = now();
    panel(MainView::Date)->setText(datetext::date(moment.date()));
    panel(MainView::Time)->setText(datetext::shortTime(moment.time()));
}
