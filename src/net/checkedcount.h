#pragma once

#include <QtGlobal>
#include <limits>

// One more on a statistics counter; false, leaving it as it is, when it would overflow.
inline bool addOne(qint32& counter) {
    if (counter == std::numeric_limits<qint32>::max())
        return false;
    ++counter;
    return true;
}
