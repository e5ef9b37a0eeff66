/*
 * Inserts the digits of a 7-, 10- or 11-digit number into a fixed layout; isPlainNumber screens
 * the text first, so layOut is only handed digits.
 */
#include "util/phoneformat.h"

namespace {

bool isPlainNumber(const QString& text) {
    if (text.isEmpty() || text.front() == QLatin1Char('0'))
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Each '#' of the layout takes the next digit from the left.
QString layOut(const QString& digits, const QString& layout) {
    QString out;
    qsizetype next = 0;
    for (const QChar c : layout)
        out += c == QLatin1Char('#') ? digits[next++] : c;
    return out;
}

} // namespace

QString formatPhoneNumber(const QString& number, qint32 phoneFormat) {
    if (phoneFormat != 1 || !isPlainNumber(number))
        return number;
    switch (number.size()) {
    case 11:
        return number.front() == QLatin1Char('1') ? layOut(number, QStringLiteral("# - (###) ###-####")) : number;
    case 10:
        return layOut(number, QStringLiteral("(###) ###-####"));
    case 7:
        return layOut(number, QStringLiteral("###-####"));
    default:
        return number;
    }
}
