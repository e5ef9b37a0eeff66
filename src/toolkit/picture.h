#pragma once

#include <QtGlobal>

// The thirteen pictures of the main window, by their icon resource ids.
enum class Picture : qint32 {
    Admin = 101,
    Blue = 102,
    Calendar = 103,
    Green = 104,
    Inbox = 105,
    Log = 106,
    Note = 107,
    Phone = 108,
    Rainbow = 109,
    Red = 110,
    Vacation = 111,
    Yellow = 112,
    BBS = 113,
};
