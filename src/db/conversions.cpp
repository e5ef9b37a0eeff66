#include "db/conversions.h"

#include <algorithm>

namespace {

bool isNumberKind(int kind) {
    switch (kind) {
    case Variant::Int16:
    case Variant::Int32:
    case Variant::Single:
    case Variant::Double:
    case Variant::Currency:
    case Variant::Date:
    case Variant::Boolean:
    case Variant::Byte:
        return true;
    default:
        return false;
    }
}

} // namespace

QString truncateText(const QString& strText, qint32 lngMax) {
    if (strText.size() < lngMax)
        return strText;
    // Built in one piece: lists cut thousands of texts on each rebuild.
    const QStringView kept = QStringView(strText).left(std::max(lngMax - 3, 0));
    QString cut;
    cut.reserve(kept.size() + 3);
    cut.append(kept).append(QLatin1String("..."));
    return cut;
}

qint32 boolToInt(const Variant& value) {
    // A text never equals True: a number compares below every text.
    return isNumberKind(value.kind()) && value.toDouble() == -1.0 ? 1 : 0;
}

bool intToBool(const Variant& value) {
    if (value.isText()) {
        const auto number = parseNumericText(value.text());
        return number && *number != 0.0;
    }
    return isNumberKind(value.kind()) && value.toDouble().value_or(0.0) != 0.0;
}
