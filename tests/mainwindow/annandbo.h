#pragma once

#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/sqlvalues.h"
#include "dictionary/adminfields.h"
#include "support/builtdatabase.h"

// The shared file of the tests that run two workstations: Ann, a full administrator, and Bo (the next id), both
// IN and in group "All", the notifications on that port and the shortest random wait. Ann's id; -1 on a failure.
inline qint32 buildAnnAndBo(BuiltDatabase& db, qint32 port) {
    if (!db.build() || !connectSharedDatabase(db.path))
        return -1;
    qint32 ann = -1;
    if (addEmployee("Ann", "", "Lee", "", "", 2, 0, "") && addEmployee("Bo", "", "Chan", "", "", 0, 0, "")) {
        ann = gcnDatabase.query("SELECT MIN(E3) FROM E")->value(0, 0).toInt32().value_or(-1);
        if (!addGroupMember(ann, 1) || !addGroupMember(ann + 1, 1))
            ann = -1;
    }
    disconnectSharedDatabase();
    const bool set = db.execute({"UPDATE E SET E13 = \"IN\"", "UPDATE A SET A24 = " + sqlNumber(fieldA24, port),
                                 "UPDATE A SET A39 = " + sqlText(fieldA39, "3")});
    return set ? ann : -1;
}
