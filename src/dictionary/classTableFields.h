#pragma once

#include "platform/variant.h"

#include <QString>

// The descriptor of one stored value: a table column, an INI key or a per-user value. A plain property bag.
struct classTableFields {
    QString strName;
    bool bolEncrypted = false;
    qint32 lngID = 0;
    Variant varErrorValue;
    Variant varDefaultValue;
    qint32 intType = 0;
    qint32 lngMaxLengthField = 0;
    qint32 lngMaxLengthDB = 0;
    qint32 lngMinValue = 0;
    qint32 lngMaxValue = 0;
    qint32 lngEncryptCode = 0;
    QString strDescription;
    QString strHelpBox;
};
