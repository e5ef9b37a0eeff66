/*
 * Writes employees, groups, memberships, and deletes of message and schedule rows, to the shared
 * database by building SQL text and running it. Each statement is built inside a trap and run by
 * executeSQL, so a build failure and a refused statement both give false. Multi-step deletes run
 * in order and stop at the first failure; steps already run stay done, and nothing shown undoes
 * them. Numbers and texts are written through sqlNumber and sqlText for each field.
 */
#include "db/modBrevantixDBUtilities.h"

#include "db/adminlevel.h"
#include "db/globalrecordsets.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "util/trap.h"

#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>
#include <sqlite3.h>

namespace {

// Builds the statement and runs it; a failure while building gives false, as a refused statement does.
bool run(const std::function<QString()>& build) {
    const std::optional<QString> sql =
        trapped("modBrevantixDBUtilities", std::nullopt, [&]() -> std::optional<QString> { return build(); });
    // A statement that failed to build is never run.
    return sql && executeSQL(*sql);
}

// Runs the steps in order until one fails.
bool runAll(std::initializer_list<std::function<bool()>> steps) {
    for (const auto& step : steps)
        if (!step())
            return false;
    return true;
}

QString deleteWhere(const TableDescriptor& table, const QString& condition) {
    return QStringLiteral("DELETE * FROM ") + table.strName + QStringLiteral(" WHERE ") + condition;
}

// Used by every keyed delete, so the id is coded the way the key field codes it.
QString equals(const classTableFields& field, qint32 value) {
    return field.strName + QStringLiteral(" = ") + sqlNumber(field, value);
}

bool deleteByKey(const TableDescriptor& table, const classTableFields& key, qint32 id) {
    return run([&] { return deleteWhere(table, equals(key, id)); });
}

QString insertInto(const TableDescriptor& table, const QStringList& columns, const QStringList& values) {
    return QStringLiteral("INSERT INTO ") + table.strName + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + values.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QString nowText() {
    return datetext::dateTime(now());
}

} // namespace

bool addEmployee(const QString& strFirstName, const QString& strMiddleInitial, const QString& strLastName,
                 const QString& strInitials, const QString& strExtension, qint32 lngAdmin, qint32 lngEnablePassword,
                 const QString& strEmail) {
    return run([&] {
        const QString firstLast = strFirstName + QStringLiteral(" ") + strLastName;
        const QString lastFirst = strLastName + QStringLiteral(", ") + strFirstName;
        // Each helper pairs a field with its SQL value, so the columns and values below stay in
        // the same order.
        const auto text = [](const classTableFields& f, const QString& v) { return std::pair{&f, sqlText(f, v)}; };
        const auto number = [](const classTableFields& f, qint32 v) { return std::pair{&f, sqlNumber(f, v)}; };
        // bareDefault writes the field's default unquoted, as sqlBare renders it; quotedDefault
        // turns the default into text and quotes it through sqlText.
        const auto bareDefault = [](const classTableFields& f) { return std::pair{&f, sqlBare(f, f.varDefaultValue)}; };
        const auto quotedDefault = [](const classTableFields& f) {
            return std::pair{&f, sqlText(f, f.varDefaultValue.toString())};
        };
        const std::pair<const classTableFields*, QString> assignments[] = {
            text(fieldE7, strFirstName),
            text(fieldE12, strMiddleInitial),
            text(fieldE10, strLastName),
            text(fieldE6, firstLast),
            text(fieldE9, lastFirst),
            text(fieldE8, strInitials),
            text(fieldE5, strExtension),
            number(fieldE1, lngAdmin),
            number(fieldE4, lngEnablePassword),
            text(fieldE15, QString()), // no password: the empty text stays empty, no verifier is made
            bareDefault(fieldE16),
            text(fieldE17, QString()),
            text(fieldE18, nowText()),
            text(fieldE11, QString()),
            text(fieldE25, strEmail),
            bareDefault(fieldE19),
            bareDefault(fieldE20),
            bareDefault(fieldE21),
            bareDefault(fieldE22),
            bareDefault(fieldE23),
            quotedDefault(fieldE24),
        };
        QStringList columns, values;
        // fieldE3 is not assigned here; insertEmployee reads the new row's id from the engine
        // afterwards.
        for (const auto& [field, value] : assignments) {
            columns << field->strName;
            values << value;
        }
        return insertInto(tableE, columns, values);
    });
}

qint32 insertEmployee(const QString& strFirstName, const QString& strMiddleInitial, const QString& strLastName,
                      const QString& strInitials, const QString& strExtension, qint32 lngAdmin,
                      qint32 lngEnablePassword, const QString& strEmail) {
    if (!addEmployee(strFirstName, strMiddleInitial, strLastName, strInitials, strExtension, lngAdmin,
                     lngEnablePassword, strEmail))
        return -1;
    // The engine's own record of this connection's last insert: never another row of the same name.
    sqlite3* handle = gcnDatabase.handle();
    // With no handle the answer is -1 even though the insert ran; the 64-bit rowid is narrowed to
    // qint32.
    return handle ? static_cast<qint32>(sqlite3_last_insert_rowid(handle)) : -1;
}

bool addGroupMember(qint32 lngEmployeeID, qint32 lngGroupID) {
    return run([&] {
        // Only the two keys are written, both as numbers.
        return insertInto(tableM, {fieldM1.strName, fieldM2.strName},
                          {sqlNumber(fieldM1, lngEmployeeID), sqlNumber(fieldM2, lngGroupID)});
    });
}

bool addGroup(const QString& strGroupName, qint32 lngOwnerID) {
    // Three columns get two list elements: the owner and the date form one comma-joined element,
    // so the statement text lists three values in column order.
    return run([&] {
        // The owner and the date are joined by a comma without a blank, as stored statements always were.
        return insertInto(tableG, {fieldG3.strName, fieldG4.strName, fieldG2.strName},
                          {sqlNumber(fieldG3, lngOwnerID) + QStringLiteral(",") + sqlText(fieldG4, nowText()),
                           sqlText(fieldG2, strGroupName)});
    });
}

bool deleteEmployee(qint32 lngEmployeeID) {
    // References are removed first, then the employee row; if clearing them fails, the employee
    // row is kept.
    return runAll({
        [&] { return deleteEmployeeReferences(lngEmployeeID); },
        [&] { return deleteByKey(tableE, fieldE3, lngEmployeeID); },
    });
}

bool deleteEmployeeReferences(qint32 lngEmployeeID) {
    const qint32 id = lngEmployeeID;
    // Removes, in order, the employee's memberships, the groups they own, the notes and phone
    // messages addressed to them, the vacation requests naming them in V11 or V2, and their
    // vacation schedules.
    return runAll({
        [&] { return deleteByKey(tableM, fieldM1, id); },
        [&] { return deleteByKey(tableG, fieldG3, id); },
        [&] { return deleteByKey(tableN, fieldN8, id); },
        [&] { return deleteByKey(tableP, fieldP13, id); },
        [&] { return run([&] { return deleteWhere(tableV, equals(fieldV11, id) + " OR " + equals(fieldV2, id)); }); },
        [&] { return deleteByKey(tableW, fieldW7, id); },
    });
}

bool deleteGroupMember(qint32 lngEmployeeID, qint32 lngGroupID) {
    // Removes only the row holding both ids; other memberships of either one stay.
    return run(
        [&] { return deleteWhere(tableM, equals(fieldM1, lngEmployeeID) + " AND " + equals(fieldM2, lngGroupID)); });
}

bool deleteGroup(qint32 lngGroupID) {
    // Memberships are removed before the group row, and a failure there keeps the group.
    return runAll({
        [&] { return deleteByKey(tableM, fieldM2, lngGroupID); },
        [&] { return deleteByKey(tableG, fieldG1, lngGroupID); },
    });
}

// These single deletes remove the rows whose key column equals the id, coded for that column.
bool deleteNote(qint32 lngRecordID) {
    return deleteByKey(tableN, fieldN3, lngRecordID);
}

bool deleteVacationRequest(qint32 lngRecordID) {
    return deleteByKey(tableV, fieldV3, lngRecordID);
}

bool deletePhoneMessage(qint32 lngRecordID) {
    return deleteByKey(tableP, fieldP16, lngRecordID);
}

bool deleteBulletinPost(qint32 lngRecordID) {
    return deleteByKey(tableB, fieldB1, lngRecordID);
}

bool deleteVacationSchedule(qint32 lngRecordID) {
    return deleteByKey(tableW, fieldW2, lngRecordID);
}

bool deleteHoliday(qint32 lngRecordID) {
    // The administrator test comes first; && skips the delete for anyone else and gives false.
    return isFullAdministrator() && deleteAgedHoliday(lngRecordID);
}

// There is no administrator test here, so a direct caller gets no such check.
bool deleteAgedHoliday(qint32 lngRecordID) {
    return deleteByKey(tableH, fieldH2, lngRecordID);
}
