#pragma once

#include <QtGlobal>

// The jobs of the refresh pass that run only on some passes, counted from 1 after each connect. Whether a job
// also needs the token, a switch or a user is the pass's to check.
enum class PassJob {
    VacationAutoUpdate, // token holder: pass 1 and every 5th
    AutoClear,          // token holder: pass 3 and every 10th
    AutoLogIn,          // pass 1
    AutoDelete,         // pass 2 and every 10th
    TimeSync,           // pass 1
    DatabaseSizeNotice, // pass 1
    LogTrim,            // pass 8
};

bool isDueOnPass(PassJob job, qint32 lngPass);
