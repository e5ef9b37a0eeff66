/*
 * Decides from the pass number whether an occasional refresh-pass job is due.
 */
#include "mainwindow/passschedule.h"

namespace {

// With first 3 and every 10 the due passes are 3, 10, 20 and so on, not 13; pass 0 and negatives
// match only an equal first.
bool firstOrEvery(qint32 pass, qint32 first, qint32 every) {
    return pass == first || (pass > 0 && pass % every == 0);
}

} // namespace

bool isDueOnPass(PassJob job, qint32 lngPass) {
    switch (job) {
    case PassJob::VacationAutoUpdate:
        return firstOrEvery(lngPass, 1, 5);
    case PassJob::AutoClear:
        return firstOrEvery(lngPass, 3, 10);
    case PassJob::AutoDelete:
        return firstOrEvery(lngPass, 2, 10);
    case PassJob::AutoLogIn:
    case PassJob::TimeSync:
    case PassJob::DatabaseSizeNotice:
        return lngPass == 1;
    case PassJob::LogTrim:
        return lngPass == 8;
    }
    // Reached only for a value outside the enumerators.
    return false;
}
