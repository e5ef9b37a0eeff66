#include "db/lookup.h"

#include "db/valuecoding.h"
#include "util/trap.h"

namespace lookup {

std::optional<Variant> firstValue(const Recordset& shared, const FilterText& filter, const classTableFields& column,
                                  std::optional<qint32> lngEncryptCode) {
    return trapped("lookup::firstValue", std::nullopt, [&]() -> std::optional<Variant> {
        Recordset clone = shared.clone();
        clone.setFilter(filter());
        if (clone.eof())
            return std::nullopt;
        clone.moveFirst();
        return decodeFromDB(clone.field(column.strName), column.lngID, std::nullopt, std::nullopt, lngEncryptCode);
    });
}

qint32 firstInt(const Recordset& shared, const FilterText& filter, const classTableFields& column, qint32 notFound) {
    const auto value = firstValue(shared, filter, column);
    return value ? value->toInt32().value_or(notFound) : notFound;
}

QString firstText(const Recordset& shared, const FilterText& filter, const classTableFields& column,
                  const QString& notFound, std::optional<qint32> lngEncryptCode) {
    const auto value = firstValue(shared, filter, column, lngEncryptCode);
    return value ? value->toText().value_or(notFound) : notFound;
}

qint32 count(const Recordset& shared, const FilterText& filter) {
    return trapped("lookup::count", -1, [&] {
        Recordset clone = shared.clone();
        clone.setFilter(filter());
        return clone.recordCount();
    });
}

} // namespace lookup
