#pragma once

#include "dictionary/classTableFields.h"
#include "dictionary/tables.h"
#include "platform/recordset.h"

#include <QString>
#include <span>

// What AutoDelete and AutoClear share: the frequency test against the last run, and the deleting of aged rows.

// Writes "<job> check, last occured on/at: <lastRun> (<elapsed days>) - Do every <frequency> days." to the debug
// trace; due when the job never ran (an empty last run, or one that is no date) or when at least frequency
// calendar days have passed since the day of its last run.
bool isJobDue(const QString& job, const QString& lastRun, qint32 frequencyDays);

// A table whose aged rows a job deletes, as its shared recordset holds them.
struct AgedTable {
    const TableDescriptor& table;
    const char* title; // as the debug trace names the rows
    const Recordset& shared;
    const classTableFields& date;
    const classTableFields& id;
    bool (*deleteRow)(qint32 id);
    const classTableFields* readFlag = nullptr; // when set, only rows whose flag is exactly 1 go
};

// Of the tables, the one whose number is lngTable: writes "<job>: <title> older than <age> days" to the debug
// trace, then goes through a clone of its recordset and deletes, one by one, each row whose date lies more than
// age calendar days back (an empty date or one that is no date counts 0 days). The first failed delete ends it
// with false; rows deleted before stay deleted. False at once for a number of none of the tables.
bool deleteAgedRecords(const QString& job, std::span<const AgedTable> tables, qint32 lngTable, qint32 age);

// The moment a run finished, as the last-run columns hold it: "mm/dd/yyyy hh:nn:ss AMPM".
QString lastRunStamp();
