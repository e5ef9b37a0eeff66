#pragma once

#include <QtGlobal>

class QComboBox;

// Shows the unit's name in a unit combo box; when the box does not take that name (a drop-down list that does
// not hold it), the fallback unit's name. False when the box takes neither.
bool setFactorComboText(QComboBox* combo, qint32 factor, qint32 fallbackFactor);
