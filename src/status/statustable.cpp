/*
 * Builds the status table's rows from filtered clones of the shared group recordsets, keeping
 * groups owned by nobody (0) or by the viewing user, and trims each decoded field. Sorting picks a
 * member field by column name through a pointer-to-member table. The layout and memberText map the
 * same ten StatusColumn values onto grid positions and texts.
 */
#include "status/statustable.h"

#include "db/globalrecordsets.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"

#include <algorithm>

namespace {

QString decoded(const Recordset& rs, const classTableFields& field) {
    return decodeField(rs, field).toString().trimmed();
}

// Groups that the user may show: owner 0 or the user.
QString allowedOwners(qint32 lngUserID) {
    // Parenthesised because loadGroupMembers joins this to a name test with AND. Without them AND
    // would bind first, and the user's own groups of any name would match.
    return QStringLiteral("(") + filterNumber(fieldG3, 0) + QStringLiteral(" OR ") + filterNumber(fieldG3, lngUserID) +
           QStringLiteral(")");
}

// Maps a sort column name to the StatusMember field it orders by; an unknown name gives nullptr.
QString StatusMember::*sortField(const QString& strSortBy) {
    static const std::pair<QString, QString StatusMember::*> fields[] = {
        {QStringLiteral("FirstLast"), &StatusMember::firstLast},
        {QStringLiteral("LastFirst"), &StatusMember::lastFirst},
        {QStringLiteral("Initials"), &StatusMember::initials},
        {QStringLiteral("Extension"), &StatusMember::extension},
        {QStringLiteral("Status"), &StatusMember::status},
        {QStringLiteral("BackAt"), &StatusMember::backAt},
        {QStringLiteral("Memo"), &StatusMember::memo},
    };
    for (const auto& [name, field] : fields)
        if (name == strSortBy)
            return field;
    return nullptr;
}

} // namespace

QStringList statusGroupNames(qint32 lngUserID) {
    QStringList names;
    Recordset rs = grsGroupNames.clone();
    // No parentheses are needed here, as nothing else is combined with the owner test.
    rs.setFilter(filterNumber(fieldG3, 0) + QStringLiteral(" OR ") + filterNumber(fieldG3, lngUserID));
    for (; !rs.eof(); rs.moveNext())
        names << decoded(rs, fieldG2);
    return names;
}

QList<StatusMember> loadGroupMembers(const QString& strGroupName, qint32 lngUserID) {
    QList<StatusMember> members;
    Recordset rs = grsUsersByGroup.clone();
    rs.setFilter(filterText(fieldG2, strGroupName) + QStringLiteral(" AND ") + allowedOwners(lngUserID));
    for (; !rs.eof(); rs.moveNext())
        members.append({decoded(rs, fieldG2), decoded(rs, fieldE9), decoded(rs, fieldE6), decoded(rs, fieldE8),
                        decoded(rs, fieldE5), decoded(rs, fieldE13), decoded(rs, fieldE2), decoded(rs, fieldE14),
                        decoded(rs, fieldE11), decoded(rs, fieldE3)});
    return members;
}

QStringList statusSortColumns() {
    return {QStringLiteral("FirstLast"), QStringLiteral("LastFirst"), QStringLiteral("Initials"),
            QStringLiteral("Extension"), QStringLiteral("Status"),    QStringLiteral("BackAt"),
            QStringLiteral("Memo")};
}

void sortMembers(QList<StatusMember>& members, const QString& strSortBy, bool ascending) {
    QString StatusMember::*field = sortField(strSortBy);
    // An unknown sort column leaves the list as it was.
    if (!field)
        return;
    std::stable_sort(members.begin(), members.end(), [&](const StatusMember& a, const StatusMember& b) {
        const int order = QString::compare(a.*field, b.*field, Qt::CaseInsensitive);
        // Flipping the comparison rather than reversing the sorted list keeps equal rows in their
        // stored order in both directions.
        return ascending ? order < 0 : order > 0;
    });
}

std::array<StatusColumnLayout, kStatusColumns> statusColumnLayout(const TableView& view, bool bolNameLastFirst) {
    const QString lastFirst = QStringLiteral("Name (Last, First)");
    const QString firstLast = QStringLiteral("Name (First Last)");
    // Table view entries: name, initials, extension, status, back at, time till, memo.
    const auto entry = [&view](int k, int width, const QString& header, bool centred) {
        const TableViewColumn& column = view.columns[std::size_t(k)];
        // The grid position comes from the view entry, and a hidden entry keeps its position with
        // width 0. Example: entry(3, 700, ...) with column 3 visible gives Status a 700-twip
        // column at that entry's position.
        return StatusColumnLayout{column.lngPosition, column.bolVisible ? width : 0, header, centred};
    };
    // Group name, the other name order and employee id sit at fixed grid columns 0, 8 and 9 with
    // width 0. The shown name's header follows bolNameLastFirst.
    return {{
        {0, 0, QStringLiteral("GroupName"), false},
        entry(0, 1800, bolNameLastFirst ? lastFirst : firstLast, false),
        {8, 0, bolNameLastFirst ? firstLast : lastFirst, false},
        entry(1, 700, QStringLiteral("Initials"), true),
        entry(2, 1000, QStringLiteral("Extension"), true),
        entry(3, 700, QStringLiteral("Status"), true),
        entry(4, 1100, QStringLiteral("Back At"), true),
        entry(5, 1000, QStringLiteral("Time Till"), true),
        entry(6, 3000, QStringLiteral("Memo"), false),
        {9, 0, QStringLiteral("EmployeeID"), false},
    }};
}

QString memberText(const StatusMember& member, StatusColumn column, bool bolNameLastFirst) {
    switch (column) {
    case GroupName:
        return member.groupName;
    case ShownName:
        return bolNameLastFirst ? member.lastFirst : member.firstLast;
    case OtherName:
        return bolNameLastFirst ? member.firstLast : member.lastFirst;
    case Initials:
        return member.initials;
    case Extension:
        return member.extension;
    case Status:
        return member.status;
    case BackAt:
        return member.backAt;
    case TimeTill:
        return member.timeTill;
    case Memo:
        return member.memo;
    case EmployeeID:
        return member.employeeID;
    }
    // Reached only for a value outside the enum, which gives an empty text.
    return QString();
}
