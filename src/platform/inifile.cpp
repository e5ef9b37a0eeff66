#include "platform/inifile.h"

#include "platform/atomicfile.h"
#include "platform/cp1252.h"

#include <QStringDecoder>
#include <QStringList>
#include <optional>

namespace {

struct Document {
    QStringList lines; // without their line ends
    QString eol = QStringLiteral("\n");
};

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

QString trimmed(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toString();
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString decodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return cp1252::decode(bytes);
    return text;
}

// The lines of the file; an empty document when it does not exist, nothing when it cannot be read.
std::optional<Document> load(const QString& path) {
    const auto bytes = atomicfile::read(path);
    if (!bytes)
        return std::nullopt;
    Document doc;
    if (bytes->contains("\r\n"))
        doc.eol = QStringLiteral("\r\n");
    const QString text = decodeText(*bytes);
    if (text.isEmpty())
        return doc;
    doc.lines = text.split(u'\n');
    if (doc.lines.last().isEmpty())
        doc.lines.removeLast(); // the end of the last line, not a line of its own
    for (QString& line : doc.lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return doc;
}

// The name of a section header line, such as "[ Main ]".
std::optional<QString> sectionOf(const QString& line) {
    const QString t = trimmed(line);
    if (!t.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    return trimmed(QStringView(t).sliced(1, (close < 0 ? t.size() : close) - 1));
}

// The key of a "key = value" line.
std::optional<QString> keyOf(const QString& line) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    return trimmed(QStringView(line).first(eq));
}

// The lines [first, end) of the first section with this name, first being the line after its header.
std::optional<std::pair<qsizetype, qsizetype>> findSection(const Document& doc, const QString& section) {
    for (qsizetype i = 0; i < doc.lines.size(); ++i) {
        const auto name = sectionOf(doc.lines[i]);
        if (!name || !sameName(*name, trimmed(section)))
            continue;
        qsizetype end = i + 1;
        while (end < doc.lines.size() && !sectionOf(doc.lines[end]))
            ++end;
        return std::pair{i + 1, end};
    }
    return std::nullopt;
}

std::optional<qsizetype> findKey(const Document& doc, qsizetype first, qsizetype end, const QString& key) {
    for (qsizetype i = first; i < end; ++i) {
        const auto name = keyOf(doc.lines[i]);
        if (name && sameName(*name, trimmed(key)))
            return i;
    }
    return std::nullopt;
}

QString unquote(const QString& value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

bool staysOnOneLine(const QString& text) {
    return !text.contains(u'\n') && !text.contains(u'\r');
}

QByteArray encode(const Document& doc) {
    QByteArray bytes;
    for (const QString& line : doc.lines)
        bytes += (line + doc.eol).toUtf8();
    return bytes;
}

// A profile names the shared database and the user's settings: readable by its owner alone, as the per-user
// values are.
bool save(const QString& path, const Document& doc) {
    return atomicfile::write(path, encode(doc), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Puts KEY=value into the document: true when a line changed, false when it stood so already, nothing when the
// entry cannot be written.
std::optional<bool> putEntry(Document& doc, const QString& section, const QString& key, const QString& value) {
    const QString name = trimmed(key).toUpper();
    if (name.isEmpty() || name.contains(u'=') || name.startsWith(u'[') || !staysOnOneLine(name) ||
        !staysOnOneLine(value) || !staysOnOneLine(section) || section.contains(u']'))
        return std::nullopt;
    const QString entry = name + u'=' + value;
    const auto range = findSection(doc, section);
    if (!range) {
        doc.lines << (u'[' + trimmed(section) + u']') << entry;
        return true;
    }
    if (const auto line = findKey(doc, range->first, range->second, name)) {
        if (doc.lines[*line] == entry)
            return false;
        doc.lines[*line] = entry;
        return true;
    }
    // After the section's last non-blank line, so that a blank line before the next section stays there.
    qsizetype at = range->second;
    while (at > range->first && trimmed(doc.lines[at - 1]).isEmpty())
        --at;
    doc.lines.insert(at, entry);
    return true;
}

} // namespace

namespace inifile {

QString readString(const QString& path, const QString& section, const QString& key, int maxChars) {
    if (maxChars <= 0)
        return QString();
    const auto doc = load(path);
    if (!doc)
        return QString();
    const auto range = findSection(*doc, section);
    if (!range)
        return QString();
    const auto line = findKey(*doc, range->first, range->second, key);
    if (!line)
        return QString();
    const QString& text = doc->lines[*line];
    QString value = unquote(trimmed(QStringView(text).sliced(text.indexOf(u'=') + 1)));
    const qsizetype nul = value.indexOf(QChar(u'\0'));
    if (nul >= 0)
        value.truncate(nul); // the value ends where a C string would
    return value.left(maxChars);
}

bool writeString(const QString& path, const QString& section, const QString& key, const QString& value) {
    return writeStrings(path, section, {{key, value}});
}

bool writeStrings(const QString& path, const QString& section, const QList<std::pair<QString, QString>>& entries) {
    auto doc = load(path);
    if (!doc)
        return false;
    bool changed = false;
    bool all = true;
    for (const auto& [key, value] : entries) {
        const std::optional<bool> put = putEntry(*doc, section, key, value);
        if (!put) {
            all = false;
            break;
        }
        changed = *put || changed;
    }
    // Keys written again as they are leave the file alone: the profile is saved at every refresh.
    if (changed && !save(path, *doc))
        return false;
    return all;
}

} // namespace inifile
