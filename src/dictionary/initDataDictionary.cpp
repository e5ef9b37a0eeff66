#include "dictionary/initDataDictionary.h"

#include "dictionary/constants.h"
#include "dictionary/fieldbuilder.h"
#include "dictionary/fields.h"
#include "dictionary/profilestrings.h"
#include "dictionary/tables.h"
#include "platform/random.h"
#include "session/runstate.h"
#include "util/trap.h"

using namespace fieldrow;

namespace {

// A1's default is made of the other fields' defaults, so it is built after all of them.
bool defineDefaultUserProfileField() {
    const FieldRow rows[] = {
        {&fieldA1, enciphered, 390, "A1", "ADM - Default user profile", text(getDefaultUserProfile()),
         text(getDefaultUserProfile()), 250, 249},
    };
    return buildFields(rows);
}

// Start values of the flags that other parts of the program own and change later.
void setGlobalStartValues() {
    gbolSwapQuotes = true;
    gbolIniPathLocked = false;
    gbolNoUser = false;
    gbolQuiet = false;
}

} // namespace

bool initDataDictionary() {
    return trapped("initDataDictionary", false, [] {
        random_source::seedFromClock();
        setDictionaryConstants();
        setGlobalStartValues();
        defineTables();

        // Each builder reports its own failure; the rest are built regardless.
        defineAdminFields();
        defineEmployeeFields();
        defineGroupNameFields();
        defineGroupMemberFields();
        defineNoteFields();
        definePhoneMessageFields();
        defineVacationRequestFields();
        defineVacationScheduleFields();
        defineOutOfOfficeFields();
        defineMemoListFields();
        defineBulletinBoardFields();
        defineHolidayFields();
        defineResourceFields();
        defineResourceScheduleFields();
        defineIniFields();
        defineStatusFields();

        defineDefaultUserProfileField();
        return true;
    });
}
