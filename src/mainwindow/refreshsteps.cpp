/*
 * Runs a shortened refresh in nine numbered steps, handing each step's text and number to the
 * caller's display before the step runs, so a progress window can follow it. The whole run sits
 * inside trapped, which turns the first failure into false with the earlier steps left done.
 */
#include "mainwindow/refreshsteps.h"

#include "db/globalrecordsets.h"
#include "mainwindow/iconcycle.h"
#include "mainwindow/neighbours.h"
#include "net/token.h"
#include "platform/forms.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/mainsession.h"
#include "startup/loadAdminSettings.h"
#include "util/trap.h"

namespace {

const QString kReceiving = QStringLiteral("Receiving Updated Information");
const QString kUpdatingWindows = QStringLiteral("Updating Windows");

} // namespace

bool runRefreshSteps(const RefreshStepDisplay& show) {
    return trapped("runRefreshSteps", false, [&show] {
        show(kReceiving, 1);
        grsGroupNames.requery();
        show(kReceiving, 2);
        grsUsersByGroup.requery();
        // Step 3 has no work of its own: steps 3 and 4 are shown back to back before the settings
        // load.
        show(kReceiving, 3);
        show(kReceiving, 4);
        loadAdminSettings();
        show(QStringLiteral("Updating User Information"), 5);
        if (isTokenHolder(gobjMyPreferences.lngUserID) && gobjDBAdmin.mbAutoUpdateVacation) {
            grsVacationSchedules.requery();
            passJobs().checkAutoUpdateVacation();
        }
        show(kUpdatingWindows, 6);
        forms::refreshAll();
        show(kUpdatingWindows, 7);
        setIcon();
        show(QStringLiteral("Checking Notifications"), 8);
        statusBoard().checkStatusWatches();
        show(QStringLiteral("Refresh Complete"), 9);
        glngRefreshTick = 0;
        return true;
    });
}
