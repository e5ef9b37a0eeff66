#pragma once

#include <QByteArray>
#include <optional>

// glibc checks /etc/localtime again on every local-time conversion while TZ is unset (one stat per parsed date or
// "now"); naming the file in TZ makes it read the zone once, and followLocalZone (zonefollower.h) has it read the
// file again when the file changes. A TZ the user set is left as it is.
std::optional<QByteArray> pinnedZoneSetting(const char* currentTz);
// Applies pinnedZoneSetting to this process; runs before main (see clock.cpp), while no other thread reads the
// environment.
void pinLocalZone();
