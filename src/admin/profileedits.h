#pragma once

#include <QString>
#include <array>

// The default user profile as its editor collects it: one text per position of the UserProfileString.
inline constexpr int kProfileSize = 42;
using ProfileValues = std::array<QString, kProfileSize>;

// The positions the editor's boxes and lists fill.
namespace profileindex {
inline constexpr int kAutoDeleteNumber = 16, kAutoDeleteFrequencyNumber = 17, kAutoDeleteFactor = 18,
                     kAutoDeleteFrequencyFactor = 19, kStartupMode = 21, kMaxNames = 24, kMaxNamesVC = 25,
                     kMaxMessages = 26, kRefreshNumber = 27, kLastFirst = 28, kRefreshFactor = 29, kTableView = 30,
                     kMaxLogFileSize = 31, kIconBlinkRate = 39;
}

// The profile text: the 42 values joined by "$". The workstation's own positions (default user, database type
// and location, log path, last AutoDelete run) carry their fields' current defaults, the stored password is
// always empty, and 33 to 36 are empty, whatever the values hold there.
QString buildDefaultProfileString(const ProfileValues& values);

// The first range check the values fail, as its message; "" when every check passes. The boxes are read as
// they stand (the editor normalises them first); the bounds are the descriptors' of this moment.
QString checkDefaultProfile(const ProfileValues& values);

// "UPDATE A SET A1 = profile WHERE A7 = this database"; "" when a value cannot be coded.
QString buildDefaultProfileUpdate(const QString& strProfile);

enum class ProfileSaveOutcome { Saved, NotAllowed, Failed };
// Stores the profile in the settings row; only a full administrator may.
ProfileSaveOutcome storeDefaultProfile(const QString& strProfile);
