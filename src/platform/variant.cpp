#include "platform/variant.h"

#include "platform/datetext.h"

#include <cmath>
#include <limits>

Variant Variant::withKind(int kind) {
    Variant v;
    // All payloads stay zero or empty, so such a value carries only its kind.
    v.m_kind = kind;
    return v;
}

Variant Variant::fromInt16(qint16 value) {
    Variant v = withKind(Int16);
    v.m_int = value;
    return v;
}

Variant Variant::fromInt32(qint32 value) {
    Variant v = withKind(Int32);
    v.m_int = value;
    return v;
}

Variant Variant::fromSingle(float value) {
    Variant v = withKind(Single);
    v.m_real = value;
    return v;
}

Variant Variant::fromDouble(double value) {
    Variant v = withKind(Double);
    v.m_real = value;
    return v;
}

Variant Variant::fromCurrency(qint64 tenThousandths) {
    Variant v = withKind(Currency);
    // 1.5 is held as 15000.
    v.m_int = tenThousandths;
    return v;
}

Variant Variant::fromDate(const QDateTime& value) {
    Variant v = withKind(Date);
    // The date is held as a serial number in m_real; date() converts it back through the same
    // module.
    v.m_real = datetext::toSerial(value);
    return v;
}

Variant Variant::fromBool(bool value) {
    Variant v = withKind(Boolean);
    v.m_int = value ? -1 : 0;
    return v;
}

Variant Variant::fromByte(quint8 value) {
    Variant v = withKind(Byte);
    v.m_int = value;
    return v;
}

QDateTime Variant::date() const {
    return datetext::fromSerial(m_real);
}

std::optional<double> Variant::toDouble() const {
    switch (m_kind) {
    case Empty:
        // Empty converts as zero.
        return 0.0;
    case Int16:
    case Int32:
    case Boolean:
    case Byte:
        return double(m_int);
    case Currency:
        return double(m_int) / 10000.0;
    case Single:
    case Double:
    case Date:
        return m_real;
    case Text:
        return parseNumericText(m_text);
    // Null, Decimal and every payload-less kind have no number.
    default:
        return std::nullopt;
    }
}

std::optional<qint32> Variant::toInt32() const {
    // Integer kinds cast m_int directly, with no round trip through a double.
    if (m_kind == Int16 || m_kind == Int32 || m_kind == Boolean || m_kind == Byte)
        return qint32(m_int);
    const auto d = toDouble();
    if (!d)
        return std::nullopt;
    // Other kinds round half to even: 2.5 gives 2, 3.5 gives 4, and a Double of 3e9 fails.
    return roundToInt32(*d);
}

std::optional<qint16> Variant::toInt16() const {
    const auto d = toDouble();
    if (!d)
        return std::nullopt;
    // Every kind goes through the double here, so an Int32 of 40000 fails the 16-bit range.
    return roundToInt16(*d);
}

std::optional<bool> Variant::toBool() const {
    // "True" or "False" in any case, blanks around allowed, is checked before the text must be
    // numeric.
    if (m_kind == Text) {
        const QString t = m_text.trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    const auto d = toDouble();
    if (!d)
        return std::nullopt;
    // Any nonzero number is true: "0.0" is false, "-3" is true.
    return *d != 0.0;
}

static QString realText(double value, int digits) {
    // Negative zero also equals 0.0, so it prints "0" rather than "-0".
    if (value == 0.0)
        return QStringLiteral("0");
    // Significant digits in 'g' form with an upper-case exponent letter: 1e20 at 15 digits gives
    // "1E+20".
    QString s = QString::number(value, 'g', digits);
    return s.replace(QLatin1Char('e'), QLatin1Char('E'));
}

std::optional<QString> Variant::toText() const {
    switch (m_kind) {
    case Empty:
        return QString();
    case Int16:
    case Int32:
    case Byte:
        return QString::number(m_int);
    case Boolean:
        return m_int ? QStringLiteral("True") : QStringLiteral("False");
    case Single:
        return realText(m_real, 7);
    case Double:
        return realText(m_real, 15);
    case Currency:
        return realText(double(m_int) / 10000.0, 19);
    case Date:
        return datetext::generalDate(date());
    case Text:
        return m_text;
    default:
        return std::nullopt;
    }
}

bool Variant::isNumeric() const {
    switch (m_kind) {
    case Empty:
    case Int16:
    case Int32:
    case Single:
    case Double:
    case Currency:
    case Boolean:
    case Byte:
    case Decimal:
        return true;
    case Text:
        return parseNumericText(m_text).has_value();
    default:
        return false;
    }
}

bool Variant::operator==(const Variant& other) const {
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Text:
        return m_text == other.m_text;
    case Single:
    case Double:
    case Date:
        return m_real == other.m_real;
    default:
        // Payload-less kinds have m_int 0 on both sides, so any two of the same kind compare
        // equal.
        return m_int == other.m_int;
    }
}

std::optional<qint32> roundToInt32(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    // The range test runs on the rounded value: 2147483647.4 passes, 2147483647.5 rounds to
    // 2147483648 and fails.
    const double r = std::nearbyint(value); // the default rounding mode rounds half to even
    if (r < double(std::numeric_limits<qint32>::min()) || r > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(r);
}

std::optional<qint16> roundToInt16(double value) {
    const auto r = roundToInt32(value);
    if (!r || *r < std::numeric_limits<qint16>::min() || *r > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(*r);
}

namespace {

bool isIgnoredInNumber(QChar c) {
    // Only these four are skipped; other whitespace stays and ends a number.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Reads "&H1F" or "&O17" from the start; the consumed length goes to *used.
std::optional<double> radixNumber(const QString& s, qsizetype* used) {
    // "&H" alone is too short to hold a digit.
    if (s.size() < 3 || s[0] != QLatin1Char('&'))
        return std::nullopt;
    const QChar p = s[1].toUpper();
    const int base = p == QLatin1Char('H') ? 16 : p == QLatin1Char('O') ? 8 : 0;
    if (base == 0)
        return std::nullopt;
    qint64 value = 0;
    qsizetype i = 2;
    for (; i < s.size(); ++i) {
        const int digit = s[i].isDigit() ? s[i].digitValue()
                          : (base == 16 && s[i].toUpper() >= QLatin1Char('A') && s[i].toUpper() <= QLatin1Char('F'))
                              ? s[i].toUpper().unicode() - 'A' + 10
                              : -1;
        // The first character that is not a digit of the base ends the number: "&H1FZ" reads 0x1F
        // with used set to 4.
        if (digit < 0 || digit >= base)
            break;
        // More than 32 bits overflow, as stored values always have.
        value = value * base + digit;
        if (value > 0xFFFFFFFFLL)
            return std::nullopt;
    }
    // A prefix with no digit after it, as in "&HZ", is not a number.
    if (i == 2)
        return std::nullopt;
    *used = i;
    // Up to four hex digits form a 16-bit number, up to eight a 32-bit one: "&HFFFF" is -1.
    if (base == 16 && i - 2 <= 4 && value > 0x7FFF)
        value -= 0x10000;
    else if (value > 0x7FFFFFFF)
        value -= 0x100000000LL;
    return double(value);
}

// The longest decimal number at the start of s: sign, digits, one point, an exponent.
qsizetype decimalPrefix(const QString& s) {
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        ++i;
    const qsizetype digitsStart = i;
    while (i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9'))
        ++i;
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9'))
            ++i;
    }
    const qsizetype mantissa = i - digitsStart;
    // A sign alone or a lone point is no number: "+", "." and "-." give 0, while "5." and ".5"
    // count.
    if (mantissa == 0 || (mantissa == 1 && s[digitsStart] == QLatin1Char('.')))
        return 0;
    if (i < s.size() && (s[i] == QLatin1Char('E') || s[i] == QLatin1Char('e') || s[i] == QLatin1Char('D') ||
                         s[i] == QLatin1Char('d'))) {
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
            ++j;
        const qsizetype expStart = j;
        while (j < s.size() && s[j] >= QLatin1Char('0') && s[j] <= QLatin1Char('9'))
            ++j;
        // The exponent counts only when digits follow it: "1E" and "1E+" both give length 1.
        if (j > expStart)
            i = j;
    }
    return i;
}

double toNumber(QString s) {
    s.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    bool ok = false;
    const double d = s.toDouble(&ok); // QString::toDouble always reads the C locale
    return ok ? d : 0.0;
}

// Plain decimal digits, the form ids and counts are written in, read without the general parser; nothing for any
// other text. Fifteen digits at most stay exact in a double.
std::optional<double> plainDigits(const QString& text) {
    // No sign and at most fifteen digits, so the largest value, 999999999999999, is exact.
    if (text.isEmpty() || text.size() > 15)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return double(value);
}

} // namespace

double leadingNumber(const QString& text) {
    if (const auto digits = plainDigits(text))
        return *digits;
    QString compact;
    compact.reserve(text.size());
    // Blanks are removed everywhere, so "1 2 3" reads 123 and "- 5" reads -5.
    for (QChar c : text)
        if (!isIgnoredInNumber(c))
            compact.append(c);
    qsizetype used = 0;
    if (const auto r = radixNumber(compact, &used))
        return *r;
    const qsizetype n = decimalPrefix(compact);
    if (n == 0)
        return 0.0;
    const double d = toNumber(compact.left(n));
    // Trailing text is ignored: "12abc" gives 12, "abc" gives 0, and an overflow such as "1E999"
    // gives 0.
    return std::isfinite(d) ? d : 0.0;
}

std::optional<double> parseNumericText(const QString& text) {
    if (const auto digits = plainDigits(text))
        return digits;
    // Blanks are trimmed only at the ends here; inside, they make the text fail.
    const QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    qsizetype used = 0;
    if (const auto r = radixNumber(s, &used))
        return used == s.size() ? r : std::nullopt;
    // Any trailing text fails, so "12abc" gives nothing where leadingNumber gives 12.
    if (decimalPrefix(s) != s.size())
        return std::nullopt;
    const double d = toNumber(s);
    // "1E999" passes the shape check but reads as infinite and fails.
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}
