#include "mainwindow/widgets/mainstatusbar.h"

#include "mainwindow/mainview.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/twips.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTimer>

namespace {

// Widths in twips of panels 1 to 10; panel 4 stretches.
constexpr int kPanelTwips[MainView::kPanelCount] = {2200, 2200, 2200, 0, 1000, 1000, 1200, 1000, 1000, 1000};
constexpr int kClockPeriodMs = 1000;

// A panel: as wide as its width in twips, and as its text where the status bar has room. A panel that gives way
// can be narrower than its text: it shows the text cut with an ellipsis and the whole text as its tip; the others
// always keep room for their whole text.
class Panel : public QLabel {
public:
    Panel(QWidget* parent, int widthTwips, bool givesWay)
        : QLabel(parent), m_width(twips(widthTwips)), m_givesWay(givesWay) {}
    QSize minimumSizeHint() const override {
        const QSize whole = sizeHint();
        return {m_givesWay ? m_width : whole.width(), whole.height()};
    }
    QSize sizeHint() const override {
        const QSize text = QLabel::sizeHint();
        return {qMax(m_width, text.width()), text.height()};
    }
    void showText(const QString& text) {
        setText(text);
        showTip();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        showTip();
    }
    void paintEvent(QPaintEvent* event) override {
        if (!isCut()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        drawFrame(&painter);
        const QRect room = textRoom();
        style()->drawItemText(&painter, room, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                              isEnabled(), fontMetrics().elidedText(visibleText(), Qt::ElideRight, room.width()),
                              foregroundRole());
    }

private:
    // Where the label draws its text: inside its frame and margin, after the indent a framed label keeps.
    QRect textRoom() const {
        const QRect inside = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const int kept = indent() >= 0 ? indent() : fontMetrics().horizontalAdvance(u'x') / 2 - margin();
        return inside.adjusted(qMax(0, kept), 0, 0, 0);
    }
    // The count texts end in blanks that pad them; cutting those hides nothing.
    QString visibleText() const {
        QString visible = text();
        while (visible.endsWith(u' '))
            visible.chop(1);
        return visible;
    }
    bool isCut() const { return fontMetrics().horizontalAdvance(visibleText()) > textRoom().width(); }
    void showTip() { setToolTip(isCut() ? plainTip(text()) : QString()); }

    int m_width;
    bool m_givesWay;
};

// The message counts grow with the database; the other panels hold a word, the date or the time.
bool givesWay(int n) {
    return n == MainView::NoteCounts || n == MainView::PhoneCounts || n == MainView::VacationCounts;
}

} // namespace

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("sbStatusBar"));
    setSizeGripEnabled(true);
    for (int n = 1; n <= MainView::kPanelCount; ++n) {
        auto* label = new Panel(this, kPanelTwips[n - 1], givesWay(n));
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

void MainStatusBar::showText(int n, const QString& text) {
    static_cast<Panel*>(panel(n))->showText(text);
}

void MainStatusBar::showPanel(int n) {
    if (n != MainView::Date && n != MainView::Time)
        showText(n, mainView().panel(n));
}

void MainStatusBar::showClock() {
    const QDateTime moment = now();
    showText(MainView::Date, datetext::date(moment.date()));
    showText(MainView::Time, datetext::shortTime(moment.time()));
}
