#pragma once

#include "platform/variant.h"

#include <QString>

// The conversions by which defaults and stored values reach the settings objects. Each gives false, and
// leaves the property as it was, when the value does not convert.

// A 32-bit whole number, fractions rounded half to even; text that is no number fails.
bool storeNumber(qint32& property, const Variant& value);
// True when the value is not 0 (intToBool); never fails.
bool storeFlag(bool& property, const Variant& value);
bool storeText(QString& property, const Variant& value);
// True for a number other than 0 (or the text True); fails for a value that is no Boolean.
bool storeBoolean(bool& property, const Variant& value);
