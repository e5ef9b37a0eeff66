#include "platform/typedlength.h"

#include <QByteArray>
#include <QString>
#include <cstring>
#include <sqlite3.h>

namespace typedlength {
namespace {

const QByteArray& utf8(char16_t mark) {
    static const QByteArray own = QString(QChar(kOwnCharMark)).toUtf8();
    static const QByteArray codePoint = QString(QChar(kCodePointMark)).toUtf8();
    return mark == kOwnCharMark ? own : codePoint;
}

// Reads a UTF-8 text code point by code point.
class Reader {
public:
    Reader(const char* text, qsizetype size) : m_text(text), m_size(size) {}

    bool atEnd() const { return m_pos >= m_size; }
    // Steps over count code points; when fewer remain, stays put and gives false.
    bool skip(int count) {
        qsizetype pos = m_pos;
        for (; count > 0; --count) {
            if (pos >= m_size)
                return false;
            pos = next(pos);
        }
        m_pos = pos;
        return true;
    }
    // Steps over a one-byte character; stays put at any other.
    bool skipAscii() {
        if (static_cast<unsigned char>(m_text[m_pos]) >= 0x80)
            return false;
        ++m_pos;
        return true;
    }
    // Steps over the mark and the covered code points after it; stays put when the text does not go on so.
    bool skipEscape(char16_t mark, int covered) {
        const QByteArray& bytes = utf8(mark);
        const qsizetype start = m_pos;
        if (m_pos + bytes.size() > m_size || std::memcmp(m_text + m_pos, bytes.constData(), size_t(bytes.size())))
            return false;
        m_pos += bytes.size();
        if (skip(covered))
            return true;
        m_pos = start;
        return false;
    }

private:
    qsizetype next(qsizetype pos) const {
        ++pos;
        while (pos < m_size && (static_cast<unsigned char>(m_text[pos]) & 0xC0) == 0x80)
            ++pos;
        return pos;
    }

    const char* m_text;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

void typedLengthFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        return;
    case SQLITE_BLOB:
        sqlite3_result_int64(context, sqlite3_value_bytes(argv[0]));
        return;
    case SQLITE_TEXT: {
        if (!sqlite3_user_data(context))
            break;
        // A text's own bytes, read in place: asking for it as text would first copy a bound value to end it in a
        // NUL, which ofStored does not need. Only a UTF-8 file keeps its texts in the bytes ofStored reads.
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(argv[0]));
        const int size = sqlite3_value_bytes(argv[0]);
        if (!bytes && size > 0) {
            sqlite3_result_error_nomem(context);
            return;
        }
        sqlite3_result_int64(context, ofStored(QUtf8StringView(bytes, size)));
        return;
    }
    default:
        break;
    }
    // Numbers count as their text, as in the engine's own length().
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (!text) {
        sqlite3_result_error_nomem(context);
        return;
    }
    sqlite3_result_int64(context, ofStored(QUtf8StringView(text, sqlite3_value_bytes(argv[0]))));
}

// Whether the file keeps its texts as UTF-8 (every file this program makes does).
bool storesUtf8(sqlite3* handle) {
    sqlite3_stmt* stmt = nullptr;
    bool utf8 = false;
    if (sqlite3_prepare_v2(handle, "PRAGMA encoding", -1, &stmt, nullptr) == SQLITE_OK && stmt &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        utf8 = name && std::strcmp(name, "UTF-8") == 0;
    }
    sqlite3_finalize(stmt);
    return utf8;
}

} // namespace

qint64 ofStored(QUtf8StringView stored) {
    const char* text = stored.data();
    const void* nul = stored.isEmpty() ? nullptr : std::memchr(text, 0, size_t(stored.size()));
    Reader r(text, nul ? static_cast<const char*>(nul) - text : stored.size());
    qint64 count = 0;
    while (!r.atEnd()) {
        // A one-byte character is never a mark: most stored texts are read a byte at a time.
        if (!r.skipAscii() && !r.skipEscape(kOwnCharMark, 1) && !r.skipEscape(kCodePointMark, 3))
            r.skip(1);
        ++count;
    }
    return count;
}

bool install(sqlite3* handle) {
    static char textsInPlace;
    void* inPlace = storesUtf8(handle) ? &textsInPlace : nullptr;
    return sqlite3_create_function(handle, "length", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, inPlace,
                                   typedLengthFunction, nullptr, nullptr) == SQLITE_OK;
}

} // namespace typedlength
