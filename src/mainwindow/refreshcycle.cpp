#include "mainwindow/refreshcycle.h"

#include "db/globalrecordsets.h"
#include "mainwindow/dbsession.h"
#include "mainwindow/maintimers.h"
#include "mainwindow/mainwindowshell.h"
#include "mainwindow/refreshpass.h"
#include "mainwindow/refreshtiming.h"
#include "net/token.h"
#include "session/classMyPreferences.h"
#include "session/mainsession.h"
#include "util/debuglog.h"
#include "util/timeunits.h"

#include <QScopeGuard>

namespace {

constexpr int kFirstTickMs = 60000;

// The reconnection of a tick, without the start-up's database error; false when the client stays offline.
bool reconnect() {
    bool& startupError = gobjMyPreferences.mbStartupDBError;
    const bool kept = startupError;
    startupError = false;
    const auto restore = qScopeGuard([&startupError, kept] { startupError = kept; });
    return connectFromProfile(false) == ConnectOutcome::Connected;
}

} // namespace

QTimer& tmrRefreshData() {
    static MainTimer timer("tmrRefreshData", kFirstTickMs, tmrRefreshData_Timer);
    return timer.get();
}

void tmrRefreshData_Timer() {
    // A connect waiting on one of its questions is left to finish.
    if (isConnecting())
        return;
    if (!gcnDatabase.isOpen()) {
        // The pass that found the connection gone is still telling the user.
        if (gbolUserDisconnected || isRefreshPassRunning())
            return;
        if (!reconnect()) {
            terminateDBConnection();
            return;
        }
    }
    if (glngRefreshTick >= glngRefreshTickLimit) {
        writeDebugLog(QStringLiteral("Timed local data refresh"));
        timedRefreshPass();
    } else {
        mainWindowShell().saveWindowLayout();
        ++glngRefreshTick;
    }
    // An offline client neither claims nor refreshes the token.
    if (gcnDatabase.isOpen())
        applyTokenRules();
}

void CalcRefresh() {
    QTimer& timer = tmrRefreshData();
    timer.stop();
    const qint32 seconds = toSeconds(gobjMyPreferences.lngDataRefreshNumber, gobjMyPreferences.intDataRefreshFactor);
    if (const std::optional<RefreshTiming> timing = refreshTiming(seconds)) {
        glngRefreshTickLimit = timing->tickLimit;
        timer.setInterval(timing->intervalMs);
    }
    glngRefreshTick = 0;
    timer.start();
}
