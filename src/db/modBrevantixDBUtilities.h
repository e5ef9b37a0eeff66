#pragma once

#include <QString>

// Inserts and deletes of users, groups, memberships and stored records. Each builds its statements from the
// dictionary, codes every value with encodeForDB and runs them one by one through executeSQL, without a
// transaction: the first that fails ends the procedure with false and leaves the earlier ones done. None
// touches a shared recordset; callers requery what they show.

// One row of table E; names combined as "First Last" and "Last, First", no password, the AutoDelete
// settings from the current defaults of their descriptors.
bool addEmployee(const QString& strFirstName, const QString& strMiddleInitial, const QString& strLastName,
                 const QString& strInitials, const QString& strExtension, qint32 lngAdmin, qint32 lngEnablePassword,
                 const QString& strEmail);
// As addEmployee; the id the database gave the new row, or -1 when it was not stored.
qint32 insertEmployee(const QString& strFirstName, const QString& strMiddleInitial, const QString& strLastName,
                      const QString& strInitials, const QString& strExtension, qint32 lngAdmin,
                      qint32 lngEnablePassword, const QString& strEmail);
// One membership row; an existing membership is not looked for.
bool addGroupMember(qint32 lngEmployeeID, qint32 lngGroupID);
// One group row; owner 0 makes it a global group, a user id that user's local group.
bool addGroup(const QString& strGroupName, qint32 lngOwnerID);

// The user's references, then the user's row.
bool deleteEmployee(qint32 lngEmployeeID);
// The user's memberships, local groups, notes and phone messages received, vacation requests sent or
// received and vacation schedules; the user's own row stays.
bool deleteEmployeeReferences(qint32 lngEmployeeID);
// Every membership row of the pair.
bool deleteGroupMember(qint32 lngEmployeeID, qint32 lngGroupID);
// The group's memberships, then the group's row.
bool deleteGroup(qint32 lngGroupID);

// One stored record by its id; an id that matches no row deletes nothing and succeeds.
bool deleteNote(qint32 lngRecordID);
bool deleteVacationRequest(qint32 lngRecordID);
bool deletePhoneMessage(qint32 lngRecordID);
bool deleteBulletinPost(qint32 lngRecordID);
bool deleteVacationSchedule(qint32 lngRecordID);
// A company holiday, which only a full administrator deletes (as the holiday page asks: the session's and the
// stored level); for anybody else false, with nothing deleted and no box.
bool deleteHoliday(qint32 lngRecordID);
// The same delete without the right: for the token holder's clearing of aged holidays, which runs in any user's
// session. No user command reaches it.
bool deleteAgedHoliday(qint32 lngRecordID);
