/*
 * Turns a Variant into a settings property through the Variant's optional conversions; the
 * template helper assigns only when a value came back and reports whether it did.
 */
#include "startup/settingconversions.h"

#include "db/conversions.h"

namespace {

template <typename T> bool store(T& property, const std::optional<T>& value) {
    if (value)
        property = *value;
    return value.has_value();
}

} // namespace

bool storeNumber(qint32& property, const Variant& value) {
    return store(property, value.toInt32());
}

bool storeFlag(bool& property, const Variant& value) {
    // intToBool always yields a bool, so the flag is always overwritten and true is returned.
    property = intToBool(value);
    return true;
}

bool storeText(QString& property, const Variant& value) {
    return store(property, value.toText());
}

bool storeBoolean(bool& property, const Variant& value) {
    return store(property, value.toBool());
}
