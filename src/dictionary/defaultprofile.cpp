#include "dictionary/defaultprofile.h"

#include "dictionary/adminfields.h"
#include "dictionary/profilestrings.h"
#include "session/classDBAdmin.h"
#include "util/trap.h"

namespace {

// The positions whose values become defaults, in the order they are applied.
constexpr qint32 kAppliedPositions[] = {4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 15, 16, 17, 31, 18, 19,
                                        21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 38, 37, 39, 40, 41};

} // namespace

bool applyDefaultUserProfile(const QString& strProfile) {
    return trapped("applyDefaultUserProfile", false, [&] {
        fieldA1.varDefaultValue = Variant(strProfile);
        fieldA1.varErrorValue = Variant(strProfile);
        gobjDBAdmin.strDefaultUserProfile = strProfile;
        for (const qint32 position : kAppliedPositions) {
            classTableFields* field = getProfileField(position);
            if (!field)
                return false;
            // Asked twice: a position the profile lacks takes the default just set as its fallback too.
            field->varDefaultValue = getProfileValue(position, field->intType);
            field->varErrorValue = getProfileValue(position, field->intType);
        }
        return true;
    });
}
