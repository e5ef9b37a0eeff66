#include "dictionary/initDataDictionary.h"

#include "db/modBrevantixGets.h"
#include "dictionary/constants.h"
#include "dictionary/fieldbuilder.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "platform/random.h"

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

} // namespace

bool initDataDictionary() {
    try {
        random_source::seedFromClock();
        setDictionaryConstants();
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
    } catch (...) {
        return false;
    }
}
