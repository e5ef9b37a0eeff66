/*
 * Maps the four status texts to the numbers 1 to 4 and back through one fixed array, whose
 * position is the number minus one.
 */
#include "util/statusnames.h"

#include <array>

namespace {

const std::array<QString, 4> kStatusNames = {
    QStringLiteral("IN"),
    QStringLiteral("OUT"),
    QStringLiteral("DND"),
    QStringLiteral("VACA"),
};

} // namespace

qint32 getStatusIndex(const QString& status) {
    for (size_t i = 0; i < kStatusNames.size(); ++i)
        if (kStatusNames[i] == status)
            return qint32(i) + 1;
    return 0;
}

QString getStatusName(qint32 index) {
    if (index < siIn || index > siVacation)
        return QStringLiteral("<any>");
    return kStatusNames[size_t(index - 1)];
}
