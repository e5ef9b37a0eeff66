/*
 * Keeps three outside files in step with the login by remembering each one's stamp. noteLoginFiles
 * takes a snapshot after a login, and restoreChangedLoginFiles compares a fresh snapshot with it
 * to choose which steps to run again. With no snapshot taken yet, every step runs.
 */
#include "startup/loginfiles.h"

#include "platform/filestamp.h"
#include "platform/userstore.h"
#include "session/classMyPreferences.h"
#include "startup/profile.h"
#include "startup/registry.h"
#include "util/trap.h"

#include <optional>

namespace {

struct LoginFiles {
    std::optional<FileStamp> entry;
    std::optional<FileStamp> profile;
    std::optional<FileStamp> values;
    // The defaulted comparison makes two snapshots equal only when all three stamps match, two
    // empty stamps counting as a match.
    bool operator==(const LoginFiles&) const = default;
};

std::optional<LoginFiles> g_noted;

LoginFiles currentFiles() {
    // The program's path and the configuration folder stay for the run.
    static const QString entry = startWithWindowsEntryPath();
    return {fileStamp(entry), fileStamp(gobjMyPreferences.strIniPath), fileStamp(userValueStore().path())};
}

} // namespace

void keepStartAtLoginInStep(bool bolStart) {
    const bool present = isStartWithWindows();
    if (bolStart && !present)
        addStartWithWindows();
    else if (!bolStart && present)
        removeStartWithWindows();
}

void noteLoginFiles() {
    g_noted = currentFiles();
}

void restoreChangedLoginFiles() {
    const LoginFiles now = currentFiles();
    // When the snapshots are identical there is nothing to do.
    if (g_noted && now == *g_noted)
        return;
    if (!g_noted || now.entry != g_noted->entry)
        trapped("restoreChangedLoginFiles", [] { keepStartAtLoginInStep(gobjMyPreferences.mbStartWithWindows); });
    // A change to either the profile or the values store leads to the same single saveProfile
    // call.
    if (!g_noted || now.profile != g_noted->profile || now.values != g_noted->values)
        saveProfile();
    // The snapshot is taken again after the steps, so the files as the steps left them become the
    // new reference.
    noteLoginFiles();
}
