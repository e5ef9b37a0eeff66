#pragma once

#include "platform/connection.h"
#include "platform/recordset.h"

// The shared connection: open while the client is online. It lives until the process is gone, so that an exit()
// from anywhere never closes it after the SQL module's own globals are destroyed.
extern Connection& gcnDatabase;

// The nine shared recordsets. Open on gcnDatabase while online; open, empty and with their columns while
// offline, so that every look-up finds the columns it names and no row.
extern Recordset grsAdmin;
extern Recordset grsGroupNames;
extern Recordset grsUsersByGroup;
extern Recordset grsNotes;
extern Recordset grsPhoneMessages;
extern Recordset grsVacationRequests;
extern Recordset grsVacationSchedules;
extern Recordset grsHolidays;
extern Recordset grsBulletinBoard;

// Makes each shared recordset an open, empty one with its table's columns. A failure ends it at once and
// leaves the recordsets not yet reached as they were.
void resetGlobalRecordsets();
