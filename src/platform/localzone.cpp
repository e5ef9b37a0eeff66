#include "platform/localzone.h"

#include <cstdlib>

std::optional<QByteArray> pinnedZoneSetting(const char* currentTz) {
    if (currentTz)
        return std::nullopt;
    // Qt reads this value as "the system zone" too, so QTimeZone::systemTimeZoneId() still names it.
    return QByteArrayLiteral(":/etc/localtime");
}

void pinLocalZone() {
    if (const auto setting = pinnedZoneSetting(std::getenv("TZ")))
        setenv("TZ", setting->constData(), 0);
}
