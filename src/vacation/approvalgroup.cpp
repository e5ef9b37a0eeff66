/*
 * Finds the vacation approval group and reads group membership from the shared users-by-group
 * recordset. groupMembers filters a clone of that recordset as last read. isVacationApprover
 * requeries the group names and memberships first, so a change made since the last read is seen.
 */
#include "vacation/approvalgroup.h"

#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "session/classDBAdmin.h"
#include "session/runstate.h"
#include "util/trap.h"

namespace {

const QString kAllGroup = QStringLiteral("All");

} // namespace

QString vacationApprovalGroup() {
    const QString name = getGroupName(gobjDBAdmin.lngVacationApprovalGroup);
    return name.isEmpty() ? kAllGroup : name;
}

QList<ListedUser> groupMembers(const QString& strGroupName) {
    QList<ListedUser> members;
    trapped("groupMembers", [&] {
        Recordset rs = grsUsersByGroup.clone();
        rs.setFilter(filterText(fieldG2, strGroupName));
        if (!gstrNameSortField.isEmpty())
            rs.setSort(gstrNameSortField + QStringLiteral(" ASC"));
        for (; !rs.eof(); rs.moveNext()) {
            // An id that does not decode becomes -1 and is still listed, with whatever name
            // getUserName gives for it.
            const qint32 id = decodeField(rs, fieldE3).toInt32().value_or(-1);
            members.append({id, getUserName(id)});
        }
    });
    return members;
}

bool isVacationApprover(qint32 lngUserID) {
    return trapped("isVacationApprover", false, [lngUserID] {
        // An id of zero or below is refused before any requery runs.
        if (lngUserID <= 0)
            return false;
        // An administrator may have changed the group since the lists were read.
        grsGroupNames.requery();
        grsUsersByGroup.requery();
        Recordset rs = grsUsersByGroup.clone();
        rs.setFilter(filterText(fieldG2, vacationApprovalGroup()) + QStringLiteral(" AND ") +
                     filterNumber(fieldE3, lngUserID));
        return !rs.eof();
    });
}
