/*
 * Holds the StatusBoardHost the windows call, through a port whose static fallback serves until
 * the main window installs its own.
 */
#include "status/statusboardhost.h"

#include "platform/port.h"

namespace {

Port<StatusBoardHost>& port() {
    static StatusBoardHost fallback;
    static Port<StatusBoardHost> installed{fallback};
    return installed;
}

} // namespace

StatusBoardHost* setStatusBoardHost(StatusBoardHost* host) {
    return port().install(host);
}

StatusBoardHost& statusBoardHost() {
    return port().get();
}
