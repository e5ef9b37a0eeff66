/*
 * Defines the session's work counters, each starting at zero, and the function that sets the
 * database and message counters back to zero.
 */
#include "session/statistics.h"

qint32 glngDatabaseAccesses = 0;
qint32 glngFieldInputLookups = 0;
qint32 glngFieldOutputLookups = 0;
qint32 glngMessagesSent = 0;
qint32 glngMessagesReceived = 0;
qint32 glngNetworkMessages = 0;
qint32 glngRefreshCount = 0;

void resetStatistics() {
    glngDatabaseAccesses = 0;
    glngFieldInputLookups = 0;
    glngFieldOutputLookups = 0;
    glngMessagesSent = 0;
    glngMessagesReceived = 0;
    glngNetworkMessages = 0;
}
