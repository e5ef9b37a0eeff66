#pragma once

#include <QString>

// The user status texts by number: 1 "IN", 2 "OUT", 3 "DND", 4 "VACA".
enum StatusIndex : qint32 {
    siIn = 1,
    siOut = 2,
    siDoNotDisturb = 3,
    siVacation = 4,
};

// The status number whose text equals the given one exactly; 0 for any other text.
qint32 getStatusIndex(const QString& status);
// The status text of 1 to 4; "<any>" for any other number.
QString getStatusName(qint32 index);
