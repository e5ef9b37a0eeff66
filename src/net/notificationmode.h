#pragma once

#include <QtGlobal>

// Field 4 of a notification: what happened, and so what a receiver does.
enum class NotificationMode : qint32 {
    LiveNote = 1,           // a note shown at once, not stored
    NewNote = 2,            // notes were stored for the recipients
    NewPhoneMessage = 3,    // a phone message was stored
    NewVacationRequest = 4, // a vacation request was stored
    Reserved = 5,           // 5 to 7: understood, nothing done
    Disconnect = 8,         // take the receiving client offline
    Reconnect = 9,          // run the receiving client's Connect command
    TokenClaim = 10,        // the sender holds the automation token (also sent as its refresh)
    TokenRelease = 11,      // nobody holds the token
    SettingsChanged = 12,   // reload the database-wide settings
    TokenRefresh = 13,      // the holder is still there
};

constexpr qint32 modeNumber(NotificationMode mode) {
    return static_cast<qint32>(mode);
}
