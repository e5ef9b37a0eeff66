#pragma once

#include "dictionary/classTableFields.h"
#include "platform/recordset.h"

#include <QString>
#include <functional>
#include <optional>

// The pattern every look-up follows: clone a shared recordset, filter the clone, read the first row that
// passes, release the clone. The shared recordset's own filter and cursor never change. Nothing escapes:
// no row and any failure (a closed recordset, a filter that cannot be built or read, a missing column, a
// value that does not convert) give nothing.
namespace lookup {

using FilterText = std::function<QString()>;

// The column of the first row that passes the filter, decoded under the column's field number and, when
// given, that encryption code.
std::optional<Variant> firstValue(const Recordset& shared, const FilterText& filter, const classTableFields& column,
                                  std::optional<qint32> lngEncryptCode = std::nullopt);

// As firstValue with the filter "keyColumn = key AND filter" (an empty filter: the key alone), the key coded for
// its column, without the clone: only the rows that hold the key are read, found through an index kept with the
// shared rows.
std::optional<Variant> firstValueByKey(const Recordset& shared, const classTableFields& keyColumn, qint32 key,
                                       const FilterText& filter, const classTableFields& column,
                                       std::optional<qint32> lngEncryptCode = std::nullopt);

qint32 firstInt(const Recordset& shared, const FilterText& filter, const classTableFields& column, qint32 notFound);
QString firstText(const Recordset& shared, const FilterText& filter, const classTableFields& column,
                  const QString& notFound, std::optional<qint32> lngEncryptCode = std::nullopt);

// A found value as text or as a whole number; notFound for nothing and for a value that does not convert.
QString textOr(const std::optional<Variant>& value, const QString& notFound);
qint32 intOr(const std::optional<Variant>& value, qint32 notFound);

// The number of rows that pass the filter ("" for all of them); -1 on failure.
qint32 count(const Recordset& shared, const FilterText& filter);

} // namespace lookup
