/*
 * Fills gobjDBAdmin from a table of column descriptors, each pointing at one member of the
 * settings struct. The load runs in three passes: every field's default, then each stored value
 * under its own trap, then the version, client, socket, date, feature-menu, bounds and login
 * steps. A file-local flag turns a nested call into an immediate success, so two loads never run
 * at once.
 */
#include "startup/loadAdminSettings.h"

#include "db/globalrecordsets.h"
#include "db/upgrade.h"
#include "db/valuecoding.h"
#include "dictionary/adminfields.h"
#include "net/notificationsocket.h"
#include "platform/boxes.h"
#include "platform/udpsocket.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "startup/adminbounds.h"
#include "startup/featureswitches.h"
#include "startup/registryvalues.h"
#include "startup/settingconversions.h"
#include "startup/settingsbounds.h"
#include "startup/startupports.h"
#include "util/trap.h"

#include <QScopeGuard>

namespace {

using A = classDBAdmin;

// One column of the settings row and the property it loads, with the conversion of both its default and its
// stored value.
struct AdminColumn {
    const classTableFields& field;
    // The helpers below set exactly one of the four member pointers. store tries them in the order
    // number, flag, text, boolean.
    qint32 A::*number = nullptr;
    bool A::*flag = nullptr;
    QString A::*text = nullptr;
    bool A::*boolean = nullptr;

    // Writes the converted value straight into gobjDBAdmin and returns what the matching store
    // function reports.
    bool store(const Variant& value) const {
        A& a = gobjDBAdmin;
        if (number)
            return storeNumber(a.*number, value);
        if (flag)
            return storeFlag(a.*flag, value);
        if (text)
            return storeText(a.*text, value);
        // Reached only when the first three pointers are null, which with the helpers below means
        // boolean is the one set.
        return storeBoolean(a.*boolean, value);
    }
};

// Each helper fills only the position that store checks for its kind; flag, for example, leaves
// number null and puts p second.
AdminColumn number(const classTableFields& f, qint32 A::*p) {
    return {f, p};
}
AdminColumn flag(const classTableFields& f, bool A::*p) {
    return {f, nullptr, p};
}
AdminColumn text(const classTableFields& f, QString A::*p) {
    return {f, nullptr, nullptr, p};
}
AdminColumn boolean(const classTableFields& f, bool A::*p) {
    return {f, nullptr, nullptr, nullptr, p};
}

// The load order of the columns; A6 (the creation date) is read on its own after the version checks.
const QList<AdminColumn>& adminColumns() {
    // Built once, on first use. This order is used by both the default pass and the stored pass.
    static const QList<AdminColumn> columns = {
        number(fieldA15, &A::intDataRefreshMinNumber),
        number(fieldA24, &A::lngUDPPort),
        number(fieldA25, &A::lngTCPPort),
        number(fieldA26, &A::lngVacationApprovalGroup),
        flag(fieldA23, &A::mbEnableResources),
        flag(fieldA5, &A::mbEnableChat),
        flag(fieldA18, &A::mbEnableNotes),
        flag(fieldA22, &A::mbEnablePhoneMessages),
        flag(fieldA27, &A::mbEnableVacationSystem),
        flag(fieldA12, &A::mbForceLogFile),
        flag(fieldA13, &A::mbGrayWeekends),
        flag(fieldA28, &A::mbVacationApprovalRequired),
        flag(fieldA2, &A::mbAutoDeleteMax),
        flag(fieldA14, &A::mbDataRefreshMin),
        text(fieldA7, &A::strDatabaseID),
        text(fieldA8, &A::strDBName),
        text(fieldA11, &A::strDBVersion),
        number(fieldA21, &A::intPhoneFormat),
        number(fieldA4, &A::intAutoDeleteMaxFactor),
        number(fieldA3, &A::intAutoDeleteMaxNumber),
        number(fieldA16, &A::intDataRefreshMinFactor),
        number(fieldA20, &A::intPasswordSettings),
        flag(fieldA19, &A::mbNotifications),
        text(fieldA17, &A::strNonWorkdays),
        number(fieldA39, &A::intRandomInterval),
        flag(fieldA40, &A::mbAutoUpdateVacation),
        flag(fieldA41, &A::mbAutoUpdateOOO),
        flag(fieldA42, &A::mbBBS),
        number(fieldA43, &A::intBBSPermissions),
        number(fieldA44, &A::lngBBSScroll),
        text(fieldA45, &A::strKeys),
        flag(fieldA46, &A::mbAutoClear),
        number(fieldA47, &A::lngAutoClearNumber),
        number(fieldA48, &A::intAutoClearFactor),
        flag(fieldA49, &A::mbAutoDeleteFrequencyMax),
        number(fieldA50, &A::lngAutoDeleteFrequencyNumberMax),
        number(fieldA51, &A::intAutoDeleteFrequencyFactorMax),
        number(fieldA52, &A::lngAutoClearFrequencyNumber),
        number(fieldA53, &A::intAutoClearFrequencyFactor),
        text(fieldA54, &A::strAutoClearLastOccured),
        text(fieldA1, &A::strDefaultUserProfile),
        flag(fieldA55, &A::mbSyncComputerTime),
        text(fieldA56, &A::strSyncComputerTimeName),
        flag(fieldA57, &A::mbDisplayIdleTime),
        number(fieldA58, &A::lngMaxNotifications),
        flag(fieldA59, &A::mbStaticNotifications),
        flag(fieldA60, &A::mbSplashScreen),
        number(fieldA61, &A::lngSplashScreenNumber),
        number(fieldA62, &A::intDBMode),
        text(fieldA63, &A::strDBPassword),
        flag(fieldA64, &A::mbLockPaths),
        text(fieldA65, &A::strDBCurrentDate),
        number(fieldA67, &A::lngDBSizeWarning),
        flag(fieldA68, &A::mbDBSizeWarningDisplay),
        flag(fieldA69, &A::mbAllowDUChange),
        text(fieldA70, &A::strMinClientVersion),
        number(fieldA72, &A::intSyncComputerTimeFactor),
        number(fieldA71, &A::lngSyncComputerTimeNumber),
        text(fieldA73, &A::strMinPPCVersion),
        boolean(fieldA76, &A::bolNoUserEnabled),
        boolean(fieldA74, &A::bolSendEmailToEnabled),
        number(fieldA75, &A::intNoUserPermissions),
    };
    return columns;
}

// The stored value of a column of the settings row, decoded; throws when it cannot be read.
Variant storedValue(const classTableFields& field) {
    return decodeField(grsAdmin, field);
}

// Each column is read under its own trap, so a failure skips only that column and the loop goes
// on.
void readStoredValues() {
    // A failed read keeps the rows read last.
    trapped("readStoredValues", [] { grsAdmin.requery(); });
    // A value that cannot be read leaves its property at the default.
    for (const AdminColumn& column : adminColumns())
        trapped("readStoredValues", [&] { column.store(storedValue(column.field)); });
}

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A comparison of 0 or more, equal or newer, passes. Otherwise the user is shown both versions and
// the database name, and the load stops.
bool clientIsRecentEnough() {
    const A& a = gobjDBAdmin;
    if (compareVersions(gstrClientVersion, a.strMinClientVersion) >= 0)
        return true;
    msgBox("Your current client version is: " + quoted(gstrClientVersion) + ".  The database " + quoted(a.strDBName) +
           " requires a client version of at least " + quoted(a.strMinClientVersion) + ".");
    return false;
}

// The port is bounded before the socket sees it; one that no socket can take leaves the socket as it is.
bool keepSocketOnThePort() {
    // A reference, so the bounded port is stored back into gobjDBAdmin before the socket is
    // compared with it.
    qint32& port = gobjDBAdmin.lngUDPPort;
    if (!holdInBoundsOrDefault(port, fieldA24))
        return false;
    const UdpSendReceive* socket = winsockUDPSendReceive();
    // Only a socket that exists and uses another port is reset; with no socket there is nothing to
    // move.
    if (socket && socket->localPort() != port)
        resetWinsockUDPSendReceive();
    return true;
}

bool loadSettings() {
    // The defaults go first so that every property has a value even when the row cannot be read; a
    // default that does not convert stops the load before any read.
    const bool defaulted = trapped("loadSettings", false, [] {
        for (const AdminColumn& column : adminColumns())
            if (!column.store(column.field.varDefaultValue))
                return false;
        return true;
    });
    if (!defaulted)
        return false;
    // Its failures are caught inside, so the load goes on with the defaults for any unreadable
    // column.
    readStoredValues();
    return trapped("loadSettings", false, [] {
        A& a = gobjDBAdmin;
        // The result of upgradeDatabase for the stored version and the database location replaces
        // the stored version.
        a.strDBVersion = upgradeDatabase(a.strDBVersion, gobjMyPreferences.strDbLocation);
        if (!clientIsRecentEnough() || !keepSocketOnThePort())
            return false;
        // Unlike the table's columns, a creation date that cannot be read or stored fails the
        // whole load.
        if (!storeText(a.strDBDate, storedValue(fieldA6)))
            return false;
        // The feature menus and the bounds run only after the client and socket checks pass;
        // either one failing skips the login.
        if (!applyFeatureSwitches() || !boundAdminSettings())
            return false;
        return programControl().loginDefaultUser();
    });
}

// True only while a load runs; only loadAdminSettings sets and clears it.
bool g_loading = false;

} // namespace

bool loadAdminSettings() {
    // A nested call reports success so that its caller goes on; the result of the outer load is
    // the one that counts.
    if (g_loading)
        return true;
    g_loading = true;
    // The guard clears the flag on every way out of loadSettings, an exception included, so a
    // later call can load again.
    const auto done = qScopeGuard([] { g_loading = false; });
    return loadSettings();
}
