#include "net/knownuser.h"

#include "db/globalrecordsets.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"

#include <exception>

bool isKnownUser(qint32 lngUserID) {
    if (lngUserID <= 0)
        return false;
    try {
        const auto group = encodeForDB(Variant(QStringLiteral("All")), fieldG2.lngID).toText();
        const auto id = encodeForDB(Variant::fromInt32(lngUserID), fieldE3.lngID).toText();
        if (!group || !id)
            return false;
        Recordset members = grsUsersByGroup.clone();
        members.setFilter(fieldG2.strName + QStringLiteral(" = '") + *group + QStringLiteral("' AND ") +
                          fieldE3.strName + QStringLiteral(" = ") + *id);
        const bool found = !members.eof();
        members.close();
        return found;
    } catch (const std::exception&) {
        return false;
    }
}
