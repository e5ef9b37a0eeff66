#pragma once

#include "support/workstation.h"

#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/valuecoding.h"
#include "dictionary/classTableFields.h"
#include "startup/loadAdminSettings.h"
#include "startup/registryvalues.h"

// A full administrator, Ann, and a user, Bob, on a new database whose settings are loaded.
class SettingsAdministrator : public Workstation {
protected:
    void SetUp() override {
        Workstation::SetUp();
        connect();
        ann = addUser("Ann", "Lee", QString(), 2);
        bob = addUser("Bob", "Day");
        setGlobalRecordsets();
        gstrClientVersion = QStringLiteral("2.0.2");
        loadAdminSettings();
        gobjMyPreferences.lngUserID = ann;
        gobjMyPreferences.intAdmin = 2;
        boxes.clear();
    }
    // The column of the settings row as the database holds it now, decoded.
    static Variant storedSetting(const classTableFields& field) {
        return decodeFromDB(gcnDatabase.query("SELECT " + field.strName + " FROM A")->value(0, 0), field.lngID);
    }
    static qint32 storedNumber(const classTableFields& field) { return storedSetting(field).toInt32().value_or(-99); }
    static bool databasePasswordStored() {
        return !gcnDatabase.query("SELECT A63 FROM A")->value(0, 0).toText().value_or("").isEmpty();
    }

    qint32 ann = 0, bob = 0;
};
