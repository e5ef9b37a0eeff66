#include "toolkit/widgets/cascadeplace.h"

#include "toolkit/cascade.h"
#include "toolkit/widgets/screenplace.h"
#include "toolkit/widgets/twips.h"

#include <QApplication>
#include <QLayout>
#include <QList>
#include <QMargins>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace {

QMargins frameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}

// The frame that the window manager puts around a top-level window: that of a framed top-level window (the main
// window's; a hidden one keeps the frame it last had), else a title bar of the style's height.
QMargins decorations() {
    for (const QWidget* framed : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = framed->windowType();
        if ((type != Qt::Window && type != Qt::Dialog) || framed->windowFlags().testFlag(Qt::FramelessWindowHint))
            continue;
        if (const QMargins margins = frameMargins(*framed); !margins.isNull())
            return margins;
    }
    return {0, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0};
}

constexpr qint32 kSteps = 10;
// The least distance, along one axis at least, between the places of two windows of one cascade.
constexpr int kApart = 8;

int apart(const QPoint& a, const QPoint& b) {
    return qMax(qAbs(a.x() - b.x()), qAbs(a.y() - b.y()));
}

// Each step of the cascade moved in from the area's edges, so that the frame lies whole on it where it can. The
// places never go up or left from one step to the next.
QList<QPoint> fittedSteps(const QRect& area, const QSize& frame, qint32 left) {
    QList<QPoint> places;
    for (qint32 step = 0; step < kSteps; ++step) {
        qint32 count = step;
        places << fittedInto(QRect(screenTwips(cascadePlace(count, left)), frame), area).topLeft();
    }
    return places;
}

// How many places, from the first, lie pairwise kApart apart.
qsizetype apartFromTheFirst(const QList<QPoint>& places) {
    for (qsizetype n = 1; n < places.size(); ++n) {
        for (qsizetype earlier = 0; earlier < n; ++earlier) {
            if (apart(places[n], places[earlier]) < kApart)
                return n;
        }
    }
    return places.size();
}

// The place `part` of `parts` of the way from one place to another.
QPoint partWay(const QPoint& from, const QPoint& to, qint32 part, qint32 parts) {
    const auto along = [&](int a, int b) { return a + qRound(double(b - a) * part / parts); };
    return {along(from.x(), to.x()), along(from.y(), to.y())};
}

// The places of the ten windows of a cascade. Where the steps, moved in from the edges, lie kApart apart, they are
// the places. Where they do not, the steps up to one that leaves room keep their places and the rest are spread
// evenly from it to the area's far corner, kApart apart along the longer way there; the latest such step is
// taken. Where no step leaves room, all ten are spread from the area's near corner to its far one.
QList<QPoint> cascadePlaces(const QRect& area, const QSize& frame, qint32 left) {
    QList<QPoint> places = fittedSteps(area, frame, left);
    const qsizetype kept = apartFromTheFirst(places);
    if (kept == kSteps)
        return places;
    const QPoint corner = fittedInto(QRect(area.bottomRight(), frame), area).topLeft();
    for (qint32 last = qint32(kept) - 1; last >= 0; --last) {
        const qint32 parts = kSteps - 1 - last;
        if (apart(places[last], corner) >= kApart * parts) {
            for (qint32 step = last + 1; step < kSteps; ++step)
                places[step] = partWay(places[last], corner, step - last, parts);
            return places;
        }
    }
    for (qint32 step = 0; step < kSteps; ++step)
        places[step] = partWay(area.topLeft(), corner, step, kSteps - 1);
    return places;
}

} // namespace

QPoint cascadePlaceOn(const QRect& area, const QSize& frame, qint32& windowCount, qint32 left) {
    // cascadePlace starts the count over; the place at that step is then this area's.
    cascadePlace(windowCount, left);
    return cascadePlaces(area, frame, left).at(windowCount);
}

void placeOnCascade(QWidget& window, qint32& windowCount, qint32 left) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        window.move(screenTwips(cascadePlace(windowCount, left)));
        return;
    }
    // A layout that fixes the window's size fixes it now, not at the show.
    if (QLayout* layout = window.layout())
        layout->activate();
    const QSize frame = window.size().grownBy(decorations());
    window.move(cascadePlaceOn(screen->availableGeometry(), frame, windowCount, left));
}
