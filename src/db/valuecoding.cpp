#include "db/valuecoding.h"

#include "db/cipher.h"
#include "dictionary/classTableFields.h"
#include "dictionary/gobjFieldsByID.h"
#include "platform/cp1252.h"
#include "platform/recordset.h"
#include "platform/textbuffer.h"
#include "platform/typedlength.h"
#include "session/classMyPreferences.h"
#include "session/statistics.h"

#include <algorithm>

namespace {

const QChar kQuote = QLatin1Char('"');
const QChar kApostrophe = QLatin1Char('\'');
const QChar kQuoteStored = QChar(char16_t(0x00FF));
const QChar kApostropheStored = QChar(char16_t(0x00FE));
// Marks a substitute or itself typed as text of its own, so that it reads back as typed. It lies outside the
// Windows-1252 page, so no stored form of older clients holds it, and they read unchanged. The cipher never
// produces any of the three, so enciphered forms are never marked.
const QChar kOwnCharMark = QChar(typedlength::kOwnCharMark);
// Opens a character outside the page in an enciphered form. Typed into a plain text it is marked as well, so
// that a width check never takes it and the three characters after it for one typed character.
const QChar kCodePointMark = QChar(typedlength::kCodePointMark);

// How exchangeQuotes stores a character: as it stands, as its substitute (a quote), or behind the mark.
enum class Stored { AsIs, Substitute, Marked };

inline Stored storedAs(QChar ch, bool enciphered) {
    const char16_t u = ch.unicode();
    if (u < 0x00FE)
        return u == u'"' || u == u'\'' ? Stored::Substitute : Stored::AsIs;
    if (u <= 0x00FF || u == typedlength::kOwnCharMark)
        return Stored::Marked;
    return u == typedlength::kCodePointMark && !enciphered ? Stored::Marked : Stored::AsIs;
}

QString exchangeQuotes(const QString& text, bool enciphered) {
    const auto first =
        std::find_if(text.cbegin(), text.cend(), [&](QChar ch) { return storedAs(ch, enciphered) != Stored::AsIs; });
    if (first == text.cend()) // the usual case: the text is stored as it is, shared, not copied
        return text;
    const qsizetype marks =
        std::count_if(first, text.cend(), [&](QChar ch) { return storedAs(ch, enciphered) == Stored::Marked; });
    QString out(text.size() + marks, Qt::Uninitialized);
    QChar* next = std::copy(text.cbegin(), first, out.data());
    for (auto at = first; at != text.cend(); ++at) {
        const QChar ch = *at;
        switch (storedAs(ch, enciphered)) {
        case Stored::AsIs:
            *next++ = ch;
            break;
        case Stored::Substitute:
            *next++ = ch == kQuote ? kQuoteStored : kApostropheStored;
            break;
        case Stored::Marked:
            *next++ = kOwnCharMark;
            *next++ = ch;
            break;
        }
    }
    return out;
}

bool holdsSubstitute(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar ch) { return ch == kQuoteStored || ch == kApostropheStored || ch == kOwnCharMark; });
}

QString restoreQuotes(const QString& text) {
    if (!holdsSubstitute(text)) // the usual case: the stored text is shared, not copied
        return text;
    TextBuffer out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == kOwnCharMark && i + 1 < text.size())
            out.append(text[++i]);
        else if (ch == kQuoteStored)
            out.append(kQuote);
        else if (ch == kApostropheStored)
            out.append(kApostrophe);
        else
            out.append(ch);
    }
    return textOf(out);
}

const Variant& emptyText() {
    static const Variant empty{QString()};
    return empty;
}

// Read for every value coded: the fallback is pointed at, not copied.
struct FieldSettings {
    const Variant* fallback = &emptyText();
    bool encrypted = false;
    qint32 encryptCode = 0;
    qint32 id = 0;
};

// The settings that apply, or nothing when the field number names no descriptor.
std::optional<FieldSettings> fieldSettings(std::optional<qint32> lngID, const std::optional<Variant>& varErrorValue,
                                           std::optional<bool> bolEncrypted, std::optional<qint32> lngEncryptCode) {
    FieldSettings s;
    if (lngID) {
        const classTableFields* field = gobjFieldsByID.find(*lngID);
        if (!field)
            return std::nullopt;
        s = {&field->varErrorValue, field->bolEncrypted, field->lngEncryptCode, field->lngID};
    }
    if (varErrorValue)
        s.fallback = &*varErrorValue;
    if (bolEncrypted)
        s.encrypted = *bolEncrypted;
    if (lngEncryptCode)
        s.encryptCode = *lngEncryptCode;
    return s;
}

enum class Path { Fallback, Number, Text, Unchanged };

Path pathFor(int kind) {
    switch (kind) {
    case Variant::Int16:
    case Variant::Int32:
        return Path::Number;
    case Variant::Text:
        return Path::Text;
    case Variant::Single:
    case Variant::Double:
    case Variant::Currency:
    case Variant::Date:
    case Variant::Object:
    case Variant::Error:
    case Variant::Boolean:
    case Variant::VariantRef:
    case Variant::DataObject:
    case Variant::Decimal:
    case Variant::Byte:
        return Path::Unchanged;
    default: // empty, null, and kinds the coder does not know
        return Path::Fallback;
    }
}

void countLookup(qint32& counter) {
    if (gobjMyPreferences.mbEnableDebug)
        ++counter;
}

} // namespace

Variant encodeForDB(const Variant& vntValue, std::optional<qint32> lngID, const std::optional<Variant>& varErrorValue,
                    std::optional<bool> bolEncrypted, std::optional<qint32> lngEncryptCode) {
    countLookup(glngFieldInputLookups);
    const auto s = fieldSettings(lngID, varErrorValue, bolEncrypted, lngEncryptCode);
    if (!s)
        return Variant();
    switch (pathFor(vntValue.kind())) {
    case Path::Text: {
        QString text = trimBlanks(vntValue.text());
        if (s->encrypted)
            text = encryptText(text, s->encryptCode, s->id);
        return Variant(gbolSwapQuotes ? exchangeQuotes(text, s->encrypted) : text);
    }
    case Path::Number:
        return encryptValue(vntValue, s->encrypted, s->encryptCode, s->id);
    case Path::Unchanged:
        return vntValue;
    case Path::Fallback:
        break;
    }
    return *s->fallback;
}

Variant decodeFromDB(const Variant& vntValue, std::optional<qint32> lngID, const std::optional<Variant>& varErrorValue,
                     std::optional<bool> bolEncrypted, std::optional<qint32> lngEncryptCode) {
    countLookup(glngFieldOutputLookups);
    const auto s = fieldSettings(lngID, varErrorValue, bolEncrypted, lngEncryptCode);
    if (!s)
        return Variant();
    switch (pathFor(vntValue.kind())) {
    case Path::Text: {
        QString text = gbolSwapQuotes ? restoreQuotes(vntValue.text()) : vntValue.text();
        if (s->encrypted)
            text = decryptText(text, s->encryptCode, s->id);
        return Variant(trimBlanks(text));
    }
    case Path::Number:
        return decryptValue(vntValue, s->encrypted, s->encryptCode, s->id);
    case Path::Unchanged:
        return vntValue;
    case Path::Fallback:
        break;
    }
    return *s->fallback;
}

Variant decodeField(const Recordset& rs, const classTableFields& field) {
    return decodeFromDB(rs.field(field.strName), field.lngID);
}
