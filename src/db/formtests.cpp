/*
 * Answers three yes-or-no questions from the loaded windows and the shared recordsets. Each
 * recordset test works on a clone, directly or through lookup::count, so the shared cursor stays
 * put, and any failure answers false.
 */
#include "db/formtests.h"

#include "db/globalrecordsets.h"
#include "db/lookup.h"
#include "db/modBrevantixGets.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "platform/forms.h"
#include "util/timeunits.h"
#include "util/trap.h"

#include <QMetaObject>
#include <QObject>
#include <QVariant>

bool isFormVisible(const QString& strFormName) {
    for (const QObject* window : forms::loadedObjects())
        // Windows are widgets; their "visible" property is what isVisible() answers.
        if (window && window->isWidgetType() && window->property("visible").toBool() &&
            QString::fromLatin1(window->metaObject()->className()) == strFormName)
            return true;
    return false;
}

bool isHoliday(const QString& strDate) {
    return trapped("isHoliday", false, [&] {
        // A clone, so walking it leaves the cursor of grsHolidays where it was.
        Recordset holidays = grsHolidays.clone();
        for (; !holidays.eof(); holidays.moveNext()) {
            const QString first = decodeFromDB(holidays.field(fieldH1.strName), fieldH1.lngID).toString();
            const QString last = decodeFromDB(holidays.field(fieldH4.strName), fieldH4.lngID).toString();
            // A result of 0 is taken to mean that the date lies within the holiday's first to last
            // day.
            if (isDateOutsideRange(strDate, first, last) == 0)
                return true;
        }
        return false;
    });
}

bool isUserInGroup(const QString& strGroupName, const QString& strUserName) {
    const qint32 id = getUserID(strUserName);
    // count gives -1 on failure, and the > 0 test turns that into false.
    return lookup::count(grsUsersByGroup, [&] {
               return filterText(fieldG2, strGroupName) + QStringLiteral(" AND ") + filterNumber(fieldE3, id);
           }) > 0;
}
