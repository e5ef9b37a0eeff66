#pragma once

#include <QString>

// AutoClear, database-wide: bulletin posts (by their display-until day B6), vacation schedule entries (by their
// end W5) and holidays (by their end H4) that ended more than the AutoClear age ago are deleted, whoever made
// them, at most once per the AutoClear frequency; the run is recorded in the settings row (A54) and on
// classDBAdmin.strAutoClearLastOccured.

// An empty strForce: the scheduled run, after the frequency test; any other text runs at once. True when the three
// tables were gone through and the run was stored; false when not due or on a failure.
bool checkAutoClear(const QString& strForce);

// The aged rows of grsBulletinBoard, grsVacationSchedules or grsHolidays, by the table number of B, W or H; any
// other number gives false at once.
bool autoClearRecords(qint32 lngTable, qint32 age);
