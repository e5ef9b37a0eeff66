#pragma once

#include <QPoint>

// Windows of one kind that open one after the other step down and to the right, so that none hides the one
// before. A kind counts its open windows; the next one opens at count × 350 twips right of the kind's left
// edge and below 1500 twips from the top of the screen. A count outside 0 to 9 starts over at 0 (the count too),
// so the eleventh window opens where the first did. The place is in screen twips.
QPoint cascadePlace(qint32& windowCount, qint32 left);
