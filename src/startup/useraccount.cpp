/*
 * Loads one user's account settings from the shared users-by-group recordset into
 * gobjMyPreferences. accountValues pairs each employee field with a setter that writes into the
 * preferences by reference, and the loader runs every setter twice: first with the field's
 * default, then with the decoded stored value. The stored values are read through a clone of
 * grsUsersByGroup, filtered to the user's row in group "All".
 */
#include "startup/useraccount.h"

#include "db/globalrecordsets.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/employeefields.h"
#include "session/classMyPreferences.h"
#include "startup/settingconversions.h"
#include "util/trap.h"

#include <functional>

namespace {

struct AccountValue {
    const classTableFields& field;
    std::function<bool(const Variant&)> store;
};

QList<AccountValue> accountValues() {
    // The lambdas capture this reference, so whenever they run they write to the global
    // preferences.
    classMyPreferences& p = gobjMyPreferences;
    return {
        {fieldE19, [&p](const Variant& v) { return storeFlag(p.mbAutoDelete, v); }},
        {fieldE20, [&p](const Variant& v) { return storeNumber(p.lngAutoDeleteNumber, v); }},
        {fieldE21, [&p](const Variant& v) { return storeNumber(p.intAutoDeleteFactor, v); }},
        {fieldE22, [&p](const Variant& v) { return storeNumber(p.lngAutoDeleteFrequencyNumber, v); }},
        {fieldE23, [&p](const Variant& v) { return storeNumber(p.intAutoDeleteFrequencyFactor, v); }},
        {fieldE24, [&p](const Variant& v) { return storeText(p.strAutoDeleteLastOccured, v); }},
        {fieldE4, [&p](const Variant& v) { return storeFlag(p.mbEnablePassword, v); }},
        {fieldE25, [&p](const Variant& v) { return storeText(p.strEmailAddress, v); }},
    };
}

// The user's membership row of group "All", which every user has.
QString userRowFilter(qint32 lngUserID) {
    // The two conditions are joined with AND, so only that user's row in group All matches; e.g.
    // user 7 gives the G2 filter for All AND the E3 filter for 7.
    return filterText(fieldG2, QStringLiteral("All")) + QStringLiteral(" AND ") + filterNumber(fieldE3, lngUserID);
}

} // namespace

bool loadUserAccountPreferences(qint32 lngUserID) {
    // Offline (before the first connect, between connects) there is nothing to read, which is no failure.
    if (!grsUsersByGroup.isOpen())
        return false;
    return trapped("loadUserAccountPreferences", false, [&] {
        Recordset users = grsUsersByGroup.clone();
        users.setFilter(userRowFilter(lngUserID));
        // No row means nothing has been stored yet, so the preferences stay as they were.
        if (users.eof())
            return false;
        users.moveFirst();
        const QList<AccountValue> values = accountValues();
        // Every default is stored before any stored value is read, so a later read that fails
        // leaves the default rather than the value held before the load; a default that does not
        // convert stops the load with false.
        for (const AccountValue& value : values)
            if (!value.store(value.field.varDefaultValue))
                return false;
        // A value that cannot be read keeps its default.
        for (const AccountValue& value : values)
            trapped("loadUserAccountPreferences",
                    [&] { value.store(decodeFromDB(users.field(value.field.strName), value.field.lngID)); });
        users.close();
        return true;
    });
}
