#pragma once

#include <QtGlobal>

// The vacation auto-update keeps the in/out board in step with the vacation schedule (table W, as last loaded into
// grsVacationSchedules). A schedule entry's W8 records how far it was applied: 0 not yet, 1 its begin, 2 its end.
// Dates compare by calendar day; an entry covers W1 to W5, both included.

// The id (W2) of the user's entry that covers today; of several, the one ending last, and of those the last in
// the recordset's order. -1 when there is none and on any failure.
qint32 getCurrentVacationScheduleID(qint32 lngUserID);
// The id of the user's entry that ended before today, chosen among several as above; -1 likewise.
qint32 getEndedVacationScheduleID(qint32 lngUserID);

// For every user (the members of "All" in name order), by the user's id: a current entry not yet applied sets
// "VACA" with the first working day after its end as back-at day, and its memo when its W4 is set, then marks
// it 1; otherwise the most recently ended entry, unless marked 2, sets a user still on "VACA" to "OUT" with the
// first working day after its end and an empty memo, and is marked 2 whatever the status. A failed status action
// shows its own box and the run goes on; a failed marking stops the run. True when every user was processed.
bool checkAutoUpdateVacation();
