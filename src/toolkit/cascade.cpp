/*
 * Turns a kind's open-window count into its cascade place: count 3 gives left + 1050 and 2550
 * twips.
 */
#include "toolkit/cascade.h"

namespace {

constexpr qint32 kStep = 350;
constexpr qint32 kTop = 1500;
constexpr qint32 kLastStep = 9;

} // namespace

QPoint cascadePlace(qint32& windowCount, qint32 left) {
    if (windowCount < 0 || windowCount > kLastStep)
        windowCount = 0;
    const qint32 offset = windowCount * kStep;
    return QPoint(left + offset, kTop + offset);
}
