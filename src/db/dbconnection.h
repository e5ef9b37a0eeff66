#pragma once

#include <QString>

// The window-free share of connecting and disconnecting: the shared connection, the statistics counters and
// the shared recordsets. The main window adds its menus, panels, session and token around these.

// Opens gcnDatabase on the database file, creates the recipient indexes it lacks, zeroes the statistics counters
// and (re)opens the six shared recordsets; when the connection is nevertheless closed, resets the recordsets. False
// when the file could not be opened (no message, nothing traced); true otherwise, whatever the recordsets did.
bool connectSharedDatabase(const QString& strDbLocation);

// Closes gcnDatabase when it is open, resets the shared recordsets and zeroes the statistics counters.
void disconnectSharedDatabase();

// (Re)opens grsAdmin, grsUsersByGroup, grsGroupNames, grsVacationSchedules, grsHolidays and
// grsBulletinBoard, in that order, on gcnDatabase; stops silently at the first that fails.
void setGlobalRecordsets();

// (Re)opens grsNotes, grsPhoneMessages and grsVacationRequests, in that order, on gcnDatabase, each with the
// rows addressed to the current user (classMyPreferences.lngUserID); stops silently at the first that fails.
void setGlobalRecordsetsMessages();
