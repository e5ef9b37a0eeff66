#include "util/debuglog.h"

void writeDebugLog(const QString& strText) {
    Q_UNUSED(strText);
}
