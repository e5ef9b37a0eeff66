/*
 * Implements the look-up pattern over shared recordsets. firstValue and count work on a filtered
 * clone, while firstValueByKey asks the shared recordset's own key look-up instead. The int and
 * text helpers turn a missing or unconvertible result into the caller's notFound value.
 */
#include "db/lookup.h"

#include "db/valuecoding.h"
#include "util/trap.h"

namespace lookup {

std::optional<Variant> firstValue(const Recordset& shared, const FilterText& filter, const classTableFields& column,
                                  std::optional<qint32> lngEncryptCode) {
    return trapped("lookup::firstValue", std::nullopt, [&]() -> std::optional<Variant> {
        Recordset clone = shared.clone();
        // The filter text is built only here, inside the trap, so a failure while building it also
        // gives nothing.
        clone.setFilter(filter());
        if (clone.eof())
            return std::nullopt;
        // eof was false, so a first row exists; moveFirst puts the clone on it.
        clone.moveFirst();
        return decodeFromDB(clone.field(column.strName), column.lngID, std::nullopt, std::nullopt, lngEncryptCode);
    });
}

std::optional<Variant> firstValueByKey(const Recordset& shared, const classTableFields& keyColumn, qint32 key,
                                       const FilterText& filter, const classTableFields& column,
                                       std::optional<qint32> lngEncryptCode) {
    try {
        // The key is coded as its column stores it and passed on as a number; a coded value that
        // is not numeric finds nothing.
        const auto stored = encodeForDB(Variant::fromInt32(key), keyColumn.lngID).toDouble();
        if (!stored)
            return std::nullopt;
        const auto value = shared.lookUp(keyColumn.strName, *stored, filter ? filter() : QString(), column.strName);
        if (!value)
            return std::nullopt;
        return decodeFromDB(*value, column.lngID, std::nullopt, std::nullopt, lngEncryptCode);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

qint32 firstInt(const Recordset& shared, const FilterText& filter, const classTableFields& column, qint32 notFound) {
    // No encryption code is passed, so the value is decoded under the column's number alone.
    return intOr(firstValue(shared, filter, column), notFound);
}

QString firstText(const Recordset& shared, const FilterText& filter, const classTableFields& column,
                  const QString& notFound, std::optional<qint32> lngEncryptCode) {
    return textOr(firstValue(shared, filter, column, lngEncryptCode), notFound);
}

QString textOr(const std::optional<Variant>& value, const QString& notFound) {
    return value ? value->toText().value_or(notFound) : notFound;
}

qint32 intOr(const std::optional<Variant>& value, qint32 notFound) {
    return value ? value->toInt32().value_or(notFound) : notFound;
}

qint32 count(const Recordset& shared, const FilterText& filter) {
    return trapped("lookup::count", -1, [&] {
        Recordset clone = shared.clone();
        clone.setFilter(filter());
        return clone.recordCount();
    });
}

} // namespace lookup
