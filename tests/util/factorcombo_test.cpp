/*
 * Tests setFactorComboText, which selects a time unit's name among a combo box's items: if the
 * first unit is not listed it falls back to the second, and if neither is listed, or the box is
 * null, it returns false and leaves the selection as it was.
 */
#include "util/timeunits.h"
#include "util/widgets/factorcombo.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

void fill(QComboBox& combo, qint32 first, qint32 last) {
    for (qint32 f = first; f <= last; ++f)
        combo.addItem(getFactorName(f));
}

TEST(FactorCombo, DropDownListShowsTheUnitOrTheFallback) {
    QComboBox combo;
    combo.setObjectName("cboDataRefreshFactor");
    fill(combo, tfSeconds, tfHours);
    EXPECT_TRUE(setFactorComboText(&combo, tfHours, tfMinutes));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Hour(s)"));
    EXPECT_TRUE(setFactorComboText(&combo, tfDays, tfMinutes));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Minute(s)"));
    EXPECT_TRUE(setFactorComboText(&combo, 0, tfSeconds));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Second(s)"));
    EXPECT_FALSE(setFactorComboText(&combo, tfDays, tfYears));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Second(s)"));
    EXPECT_FALSE(setFactorComboText(nullptr, tfDays, tfDays));
}

TEST(FactorCombo, EditableBoxTakesAnyName) {
    QComboBox combo;
    combo.setEditable(true);
    fill(combo, tfDays, tfMonths);
    // An editable box takes the name as its text even though Year(s) is not among its items.
    EXPECT_TRUE(setFactorComboText(&combo, tfYears, tfDays));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Year(s)"));
}

} // namespace
