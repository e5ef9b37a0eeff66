/*
 * Defines the main window's session globals at their starting values; resetMainSession restores
 * exactly those values.
 */
#include "session/mainsession.h"

QString gstrSessionStart;
QString gstrSessionID;
bool gbolUserDisconnected = false;
bool gbolBypassAutoLog = false;
qint32 glngRefreshTick = 0;
qint32 glngRefreshTickLimit = 0;

void resetMainSession() {
    gstrSessionStart.clear();
    gstrSessionID.clear();
    gbolUserDisconnected = false;
    gbolBypassAutoLog = false;
    glngRefreshTick = 0;
    glngRefreshTickLimit = 0;
}
