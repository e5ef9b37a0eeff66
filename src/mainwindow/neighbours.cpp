/*
 * Keeps one port per neighbour interface, each starting on a do-nothing fallback instance. Every
 * set function installs into its interface's port and returns what the port gives back; every get
 * function returns the port's current object.
 */
#include "mainwindow/neighbours.h"

#include "platform/port.h"

namespace {

// Both statics are made on the first call for each Interface, so the fallback outlives every later
// install.
template <class Interface> Port<Interface>& port() {
    static Interface fallback;
    static Port<Interface> installed{fallback};
    return installed;
}

} // namespace

StatusBoard* setStatusBoard(StatusBoard* board) {
    return port<StatusBoard>().install(board);
}
StatusBoard& statusBoard() {
    return port<StatusBoard>().get();
}

ReceivedMessages* setReceivedMessages(ReceivedMessages* windows) {
    return port<ReceivedMessages>().install(windows);
}
ReceivedMessages& receivedMessages() {
    return port<ReceivedMessages>().get();
}

VacationRequests* setVacationRequests(VacationRequests* windows) {
    return port<VacationRequests>().install(windows);
}
VacationRequests& vacationRequests() {
    return port<VacationRequests>().get();
}

ViewerWindows* setViewerWindows(ViewerWindows* windows) {
    return port<ViewerWindows>().install(windows);
}
ViewerWindows& viewerWindows() {
    return port<ViewerWindows>().get();
}

PassJobs* setPassJobs(PassJobs* jobs) {
    return port<PassJobs>().install(jobs);
}
PassJobs& passJobs() {
    return port<PassJobs>().get();
}
