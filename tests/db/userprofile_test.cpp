/*
 * Checks how the user profile, one text of '$'-separated values held in
 * gobjDBAdmin.strDefaultUserProfile, is read by index. getProfileValue splits that text, reads the
 * chosen value as a number or as text, trims it, and falls back to the default of that index at
 * the moment of the call when the value is missing. getProfileDefaultValue gives those defaults
 * and getProfileField gives the field behind an index. The built-in profile is rebuilt here so the
 * tests can compare it, and can cut or alter it before installing it with useProfile.
 */
#include "db/modBrevantixGets.h"
#include "dictionary/fields.h"
#include "dictionary/gobjFieldsByID.h"
#include "platform/environment.h"
#include "session/classDBAdmin.h"
#include "support/dictionaryfixture.h"

#include <gtest/gtest.h>

namespace {

// Value 30 of the built-in profile; it holds its own ',' and ';' but no '$', so it stays one
// value.
const QString kTableView =
    "Name,1,1,0;Initials,2,1,1;Extension,3,1,1;Status,4,1,1;Back At,5,1,1;Time Till,6,1,1;Memo,7,1,1";

// 41 separators give 42 values, indexes 0 to 41. Index 0 is empty, index 3 is the log file's path
// under the program folder, and index 30 is kTableView.
QString builtInProfile() {
    return "$1$$" + programFile("LogFile.txt") + "$1$1$1$1$1$1$1$1$0$1$$1$2$1$5$4$$1$1$1$25$25$25$1$1$2$" + kTableView +
           "$1000$1$$$$$0$1$3$1$1";
}

class UserProfile : public testing::Test {
protected:
    // Replaces the profile text that getProfileValue reads for the rest of the test.
    void useProfile(const QString& text) { gobjDBAdmin.strDefaultUserProfile = text; }
    DictionaryDefaultsGuard guard;
};

} // namespace

TEST_F(UserProfile, BuiltInProfileIsTheDefaultOfA1) {
    const QString profile = getDefaultUserProfile();
    EXPECT_EQ(profile, builtInProfile());
    EXPECT_EQ(profile.count('$'), 41);
    EXPECT_EQ(fieldA1.varDefaultValue, Variant(profile));
    EXPECT_EQ(fieldA1.varErrorValue, Variant(profile));
    // Field 390 of the registry is fieldA1, and its default and error values are both this text.
    EXPECT_EQ(gobjFieldsByID.find(390), &fieldA1);
}

TEST_F(UserProfile, ReadsValuesOfTheBuiltInProfile) {
    useProfile(getDefaultUserProfile());
    // The second argument picks the kind read: 3 gives Int32 and 8 gives text, as these calls
    // show.
    EXPECT_EQ(getProfileValue(30, 8), Variant(kTableView));
    EXPECT_EQ(getProfileValue(24, 3), Variant::fromInt32(25));
    EXPECT_EQ(getProfileValue(0, 8), Variant(""));
    // A text that is not a number reads as 0 under kind 3.
    EXPECT_EQ(getProfileValue(3, 3), Variant::fromInt32(0)) << "a path read as a number";
}

TEST_F(UserProfile, MissingValuesTakeTheCurrentDefault) {
    // Indexes 0 to 30 only: 31 and 32 are missing.
    useProfile(getDefaultUserProfile().section('$', 0, 30).replace(kTableView, "Stored"));
    // Indexes 31 and 32 take their defaults, 1000 and 1, while the value kept at 30 is read as
    // stored.
    EXPECT_EQ(getProfileValue(31, 3), Variant::fromInt32(1000));
    EXPECT_EQ(getProfileValue(32, 3), Variant::fromInt32(1));
    EXPECT_EQ(getProfileValue(30, 8), Variant("Stored"));

    // An empty last value counts as missing; an empty value inside the text does not.
    fieldDisplayStartupDBError.varDefaultValue = Variant::fromInt16(0);
    // Worked: section keeps indexes 0 to 40, the replace makes index 24 empty and index 25 " 40 ",
    // and the appended '$' adds an empty index 41.
    useProfile(getDefaultUserProfile().section('$', 0, 40).replace("$25$25$25$", "$$ 40 $25$") + "$");
    EXPECT_EQ(getProfileValue(41, 3), Variant::fromInt32(0));
    fieldDisplayStartupDBError.varDefaultValue = Variant::fromInt16(1);
    EXPECT_EQ(getProfileValue(41, 3), Variant::fromInt32(1)) << "the default at the moment of the call";
    // An empty value inside the text is read as it is: 0 as a number and "" as text, not the
    // default 25.
    EXPECT_EQ(getProfileValue(24, 3), Variant::fromInt32(0));
    EXPECT_EQ(getProfileValue(24, 8), Variant(""));
    EXPECT_EQ(getProfileValue(25, 3), Variant::fromInt32(40)) << "values are trimmed";
}

TEST_F(UserProfile, DollarInsideAValueMovesTheLaterValues) {
    // The path becomes \\server\share$\log.txt. Its '$' splits it, so index 3 holds the part
    // before it, index 4 holds the rest, and each later value sits one index further on.
    useProfile(getDefaultUserProfile().replace(programFile("LogFile.txt"), "\\\\server\\share$\\log.txt"));
    EXPECT_EQ(getProfileValue(3, 8), Variant("\\\\server\\share"));
    EXPECT_EQ(getProfileValue(4, 8), Variant("\\log.txt"));
}

TEST_F(UserProfile, DefaultValuesByIndex) {
    EXPECT_EQ(getProfileDefaultValue(24), "25");
    EXPECT_EQ(getProfileDefaultValue(30), kTableView);
    EXPECT_EQ(getProfileDefaultValue(3), programFile("LogFile.txt"));
    // 35 is an empty value of the built-in profile, 42 lies past its last index and -1 before its
    // first; each gives "".
    for (const qint32 index : {35, 42, -1})
        EXPECT_EQ(getProfileDefaultValue(index), "") << index;
    // Index order does not follow the field names: 17 maps to fieldE22 and 18 to fieldE21.
    EXPECT_EQ(getProfileField(17), &fieldE22);
    EXPECT_EQ(getProfileField(18), &fieldE21);
}
