#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>

// A tagged value with the kind codes of OLE Automation. Dictionary defaults and fallbacks are int16, int32 or
// text; the value coder chooses its path by the kind; readers convert with the to*() family, which gives an
// empty optional where a value cannot be converted.
class Variant {
public:
    enum Kind : int {
        Empty = 0,
        Null = 1,
        Int16 = 2,
        Int32 = 3,
        Single = 4,
        Double = 5,
        Currency = 6,
        Date = 7,
        Text = 8,
        Object = 9,
        Error = 10,
        Boolean = 11,
        VariantRef = 12,
        DataObject = 13,
        Decimal = 14,
        Byte = 17,
    };

    Variant() = default;
    Variant(const QString& text) : m_kind(Text), m_text(text) {}
    // Thousands of values are read in a row: a text made for the value moves in rather than being shared.
    Variant(QString&& text) : m_kind(Text), m_text(std::move(text)) {}
    Variant(const char* text) : m_kind(Text), m_text(QString::fromUtf8(text)) {}

    static Variant null() { return withKind(Null); }
    static Variant fromInt16(qint16 value);
    static Variant fromInt32(qint32 value);
    static Variant fromSingle(float value);
    static Variant fromDouble(double value);
    // Currency holds a fixed-point number in ten-thousandths.
    static Variant fromCurrency(qint64 tenThousandths);
    static Variant fromDate(const QDateTime& value);
    static Variant fromBool(bool value);
    static Variant fromByte(quint8 value);
    // A value of any other kind code (arrays, 15, 16, 18 and up); it carries no payload.
    static Variant withKind(int kind);

    int kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Empty; }
    bool isNull() const { return m_kind == Null; }
    bool isText() const { return m_kind == Text; }
    bool isInteger() const { return m_kind == Int16 || m_kind == Int32; }

    // Raw payloads; each is meaningful only for its own kind.
    const QString& text() const { return m_text; }
    qint64 integer() const { return m_int; }
    double real() const { return m_real; }
    QDateTime date() const;

    // Conversions: numbers round half to even; out-of-range and non-numeric text fail.
    std::optional<qint16> toInt16() const;
    std::optional<qint32> toInt32() const;
    std::optional<double> toDouble() const;
    std::optional<bool> toBool() const;
    // Text form: "" for empty, "True"/"False", dates as "mm/dd/yyyy" (with the time when not midnight).
    // Null has no text form.
    std::optional<QString> toText() const;
    // The text form, or "" where there is none; a passing value gives up its own text.
    QString toString() const& { return toText().value_or(QString()); }
    QString toString() && { return m_kind == Text ? std::move(m_text) : toText().value_or(QString()); }
    bool isNumeric() const;

    // Same kind and same value.
    bool operator==(const Variant& other) const;

private:
    int m_kind = Empty;
    qint64 m_int = 0;
    double m_real = 0.0;
    QString m_text;
};

// The number that a text starts with, blanks and tabs ignored; 0 when there is none.
double leadingNumber(const QString& text);
// The number a whole text stands for (blanks around it allowed, "&H" and "&O" prefixes), if it is one.
std::optional<double> parseNumericText(const QString& text);
// Rounds half to even and checks the range of a 32-bit or 16-bit integer.
std::optional<qint32> roundToInt32(double value);
std::optional<qint16> roundToInt16(double value);
