/*
 * Puts a unit's name into a combo box, and uses the fallback unit's name when a drop-down list
 * holds no exact match.
 */
#include "util/widgets/factorcombo.h"

#include "util/timeunits.h"

#include <QComboBox>

namespace {

bool setComboText(QComboBox* combo, const QString& text) {
    if (combo->isEditable()) {
        combo->setEditText(text);
        return true;
    }
    // A non-editable box takes only a name it already lists, matched exactly and case-sensitively.
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    combo->setCurrentIndex(index);
    return true;
}

} // namespace

bool setFactorComboText(QComboBox* combo, qint32 factor, qint32 fallbackFactor) {
    if (!combo)
        return false;
    return setComboText(combo, getFactorName(factor)) || setComboText(combo, getFactorName(fallbackFactor));
}
