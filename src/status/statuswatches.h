#pragma once

#include <QString>
#include <array>

// Status-change watches: this client's own, in memory only, lost at exit. A watch remembers a user's status
// when it was set and the status wanted (0 for any change); a refresh pass announces the change once and frees
// the watch.

struct StatusWatch {
    qint32 userID = 0;      // 0: a free slot
    qint32 statusAtSet = 0; // StatusIndex, 0 for none of the four
    qint32 wanted = 0;      // StatusIndex, 0 for any change
};
constexpr int kStatusWatchSlots = 100;

extern std::array<StatusWatch, kStatusWatchSlots> glngStatusWatches;
// The number of slots in use.
extern qint32 glngStatusWatchCount;

// Stores or replaces the user's watch; false when every slot holds another user, or when the id is no real
// user's (below 1).
bool addStatusWatch(qint32 lngUserID, qint32 statusNow, qint32 wanted);
// Frees the user's slot; false when no slot holds the user (the watch fired meanwhile).
bool deleteStatusWatch(qint32 lngUserID);
// Every watch back to free.
void clearStatusWatches();

// Announces each watch whose user now has the wanted status (any other than the one at setting time when any
// change is wanted), one box at a time in slot order, and frees it after its box. A pass run while a box is
// open announces no watch twice.
void checkStatusWatches();

// "The status of '<name>' has changed to <status>".
QString statusChangeMessage(const QString& strName, const QString& strStatus);
