/*
 * Manages an XDG autostart desktop entry for one program path. add writes a fixed five-line
 * [Desktop Entry] group whose Exec value comes from execValue: quoteArgument, then escapeValue.
 * isEnabled reads the group back with readEntry and compares Exec with the same execValue. So an
 * entry matches only while the program path is unchanged. remove deletes the file.
 */
#include "platform/autostart.h"

#include "platform/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace {

const QString kGroup = QStringLiteral("[Desktop Entry]");

QString programName(const QString& programPath) {
    return QFileInfo(programPath).completeBaseName();
}

// One argument of an Exec line: quoted when it holds a reserved character, with the characters that stay
// special inside quotes escaped; a literal percent sign is doubled.
QString quoteArgument(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString out;
    // An empty argument is quoted so that it still stands as one argument: it becomes "".
    bool quote = argument.isEmpty();
    for (QChar c : argument) {
        if (reserved.contains(c))
            quote = true;
        // These four characters keep a meaning inside double quotes, so each gets a backslash.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            out += u'\\';
        out += c;
        if (c == u'%')
            out += u'%';
    }
    // Without a reserved character the argument is returned as given. Example: /usr/bin/app stays
    // as it is, while /opt/my app becomes "/opt/my app".
    return quote ? u'"' + out + u'"' : argument;
}

// The escapes of a desktop entry's string values.
QString escapeValue(const QString& value) {
    // This runs after quoting, so a backslash added by quoteArgument is doubled again. Example:
    // a"b becomes "a\"b" and then "a\\"b".
    QString out;
    for (QChar c : value) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}

// The keys of the entry's [Desktop Entry] group, first occurrence of each; keys are case-sensitive.
QMap<QString, QString> readEntry(const QString& path) {
    QMap<QString, QString> keys;
    const auto bytes = atomicfile::read(path, 1024 * 1024);
    if (!bytes)
        return keys;
    bool inGroup = false;
    // Trimming each line also drops a trailing carriage return left by CRLF line endings.
    for (const QString& raw : QString::fromUtf8(*bytes).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            // Any other group header ends the wanted group, and lines before the first header are
            // never read.
            inGroup = line == kGroup;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // eq <= 0 skips lines without an equals sign and lines with an empty key.
        if (!inGroup || eq <= 0 || line.startsWith(u'#'))
            continue;
        const QString key = line.first(eq).trimmed();
        if (!keys.contains(key))
            keys.insert(key, line.sliced(eq + 1).trimmed());
    }
    return keys;
}

} // namespace

namespace autostart {

QString entryPath(const QString& programPath) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart/") +
           programName(programPath) + QStringLiteral(".desktop");
}

QString execValue(const QString& programPath) {
    return escapeValue(quoteArgument(programPath));
}

bool add(const QString& programPath) {
    const QString name = programName(programPath);
    // A path whose base name is empty, such as /usr/bin/.app, gives no entry.
    if (name.isEmpty() || !QDir().mkpath(QFileInfo(entryPath(programPath)).absolutePath()))
        return false;
    const QStringList lines = {
        kGroup,
        QStringLiteral("Type=Application"),
        QStringLiteral("Name=") + escapeValue(name),
        QStringLiteral("Exec=") + execValue(programPath),
        QStringLiteral("X-GNOME-Autostart-enabled=true"),
    };
    return atomicfile::write(entryPath(programPath), (lines.join(u'\n') + u'\n').toUtf8());
}

bool remove(const QString& programPath) {
    // The name check comes first, so a path with an empty base name deletes nothing.
    return !programName(programPath).isEmpty() && QFile::remove(entryPath(programPath));
}

bool isEnabled(const QString& programPath) {
    const auto keys = readEntry(entryPath(programPath));
    // Only Hidden=true disables the entry; any other Hidden value leaves it enabled.
    return keys.contains(QStringLiteral("Exec")) && keys.value(QStringLiteral("Hidden")) != u"true" &&
           keys.value(QStringLiteral("Exec")) == execValue(programPath);
}

} // namespace autostart
