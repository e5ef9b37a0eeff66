/*
 * Tests applyDefaultUserProfile, which takes a '$'-separated profile string and writes chosen
 * positions into the default and error values of dictionary fields. Each test starts from
 * getDefaultUserProfile, changes or cuts some positions, applies the result and checks fields
 * found through getProfileField or by their globals. The fixture holds a DictionaryDefaultsGuard
 * for the whole of each test.
 */
#include "db/modBrevantixGets.h"
#include "dictionary/defaultprofile.h"
#include "dictionary/fields.h"
#include "session/classDBAdmin.h"
#include "support/dictionaryfixture.h"

#include <gtest/gtest.h>

namespace {

// A profile of 42 values in which every value differs from the built-in one.
QStringList changedValues() {
    // The built-in profile is split only for its length; every position is overwritten, so
    // position 0 becomes "100" and position 39 becomes "139".
    QStringList v = getDefaultUserProfile().split('$');
    for (int i = 0; i < v.size(); ++i)
        v[i] = QString::number(100 + i);
    // Position 30 gets text instead of a number string.
    v[30] = "Memo,1,1,1";
    return v;
}

class DefaultProfile : public testing::Test {
protected:
    DictionaryDefaultsGuard guard;
};

} // namespace

TEST_F(DefaultProfile, AppliesTheProfilePositionsAndNothingElse) {
    const QStringList values = changedValues();
    const QString profile = values.join('$');
    ASSERT_TRUE(applyDefaultUserProfile(profile));
    // The whole profile string lands in fieldA1's default and error values and in gobjDBAdmin.
    EXPECT_EQ(fieldA1.varDefaultValue, Variant(profile));
    EXPECT_EQ(fieldA1.varErrorValue, Variant(profile));
    EXPECT_EQ(gobjDBAdmin.strDefaultUserProfile, profile);

    int applied = 0;
    for (qint32 i = 0; i < 42; ++i) {
        const classTableFields* f = getProfileField(i);
        if (!f)
            continue;
        // Applied positions are 4–13 (10), 15–19 (5), 21–31 (11) and 37–41 (5), which is 31 in all
        // and matches the count checked below.
        const bool isApplied = (i >= 4 && i <= 13) || (i >= 15 && i <= 19) || (i >= 21 && i <= 31) || i >= 37;
        SCOPED_TRACE(f->strName.toStdString());
        if (isApplied) {
            // Fields with intType 3 compare as a 32-bit number parsed from the text, so "138"
            // becomes fromInt32(138); other fields keep the raw string.
            const Variant expected = f->intType == 3 ? Variant::fromInt32(values[i].toInt()) : Variant(values[i]);
            EXPECT_EQ(f->varDefaultValue, expected);
            EXPECT_EQ(f->varErrorValue, expected);
            ++applied;
        } else {
            // A position outside the applied ranges must not take the changed value.
            EXPECT_NE(f->varDefaultValue, Variant(values[i]));
        }
    }
    EXPECT_EQ(applied, 31);
    // Fields outside the profile keep their fixed values.
    EXPECT_EQ(fieldSplash.varDefaultValue, Variant::fromInt16(1));
    EXPECT_EQ(fieldE24.varErrorValue, Variant("01/01/2000"));
}

TEST_F(DefaultProfile, ShortProfileTurnsFallbacksIntoTheDefaults) {
    // Only positions 0–9 are given; position 9 carries 109.
    ASSERT_TRUE(applyDefaultUserProfile(changedValues().mid(0, 10).join('$')));
    EXPECT_EQ(fieldRememberWindows.varDefaultValue, Variant::fromInt32(109));
    EXPECT_EQ(fieldSysTray.varDefaultValue, Variant::fromInt32(1));
    // A position the short profile lacks gets 25 in both its default and its error value.
    EXPECT_EQ(fieldMaxNamesPerScreen.varDefaultValue, Variant::fromInt32(25));
    EXPECT_EQ(fieldMaxNamesPerScreen.varErrorValue, Variant::fromInt32(25)) << "was 15";
    EXPECT_EQ(fieldI2.varErrorValue, fieldI2.varDefaultValue);
}

TEST_F(DefaultProfile, EmptyLettersAndBlanks) {
    QStringList values = getDefaultUserProfile().split('$');
    // An empty numeric entry loads as 0, letters ("abc") also load as 0, and " 40 " loads as 40.
    values[4] = "";
    values[24] = "abc";
    values[25] = " 40 ";
    values[30] = "";
    ASSERT_TRUE(applyDefaultUserProfile(values.join('$')));
    EXPECT_EQ(fieldGenLog.varDefaultValue, Variant::fromInt32(0));
    EXPECT_EQ(fieldMaxNamesPerScreen.varDefaultValue, Variant::fromInt32(0));
    EXPECT_EQ(fieldMaxNamesVCPerScreen.varErrorValue, Variant::fromInt32(40));
    EXPECT_EQ(fieldI2.varDefaultValue, Variant(""));
}

TEST_F(DefaultProfile, RepeatedAndSuccessiveProfiles) {
    const QString a = changedValues().join('$');
    ASSERT_TRUE(applyDefaultUserProfile(a));
    // Applying the same profile twice must give the same result.
    const Variant afterOnce = fieldIconBlinkRate.varDefaultValue;
    ASSERT_TRUE(applyDefaultUserProfile(a));
    EXPECT_EQ(fieldIconBlinkRate.varDefaultValue, afterOnce);

    // Profile B lacks position 39 onwards: those keep what A gave them.
    ASSERT_TRUE(applyDefaultUserProfile(getDefaultUserProfile().section('$', 0, 38)));
    // 139 is A's position 39, kept because B stops at position 38.
    EXPECT_EQ(fieldIconBlinkRate.varDefaultValue, Variant::fromInt32(139));
    EXPECT_EQ(fieldIconBlinkRate.varErrorValue, Variant::fromInt32(139));
    EXPECT_EQ(fieldLoadBBOnStartup.varDefaultValue, Variant::fromInt32(138));
}
