#pragma once

#include <QtGlobal>

// Counters of this connection's work, zeroed at connect and disconnect and shown in the status dialog.
extern qint32 glngDatabaseAccesses;
extern qint32 glngFieldInputLookups;
extern qint32 glngFieldOutputLookups;
extern qint32 glngMessagesSent;
extern qint32 glngMessagesReceived;
extern qint32 glngNetworkMessages;
// Refresh passes since the last connect or disconnect.
extern qint32 glngRefreshCount;

void resetStatistics();
