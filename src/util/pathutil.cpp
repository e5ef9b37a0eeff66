/*
 * Splits an absolute path into root, directory, base name and extension: splitRoot recognises the
 * path's form and takes off its prefix, parse cuts the rest at the last separator and last dot,
 * and parsePath returns the part its selector asks for.
 */
#include "util/pathutil.h"

#include "util/textutil.h"

namespace {

struct PathParts {
    QString drive;
    QString server;
    QString directory;
    QString baseName;
    QString extension;

    QString root() const { return drive + server; }
};

// Splits the form-specific prefix off; false for a path of no known form.
bool splitRoot(const QString& path, PathParts& parts, QString& remainder, QChar& separator) {
    if (path.mid(1, 2) == QStringLiteral(":\\")) {
        separator = QLatin1Char('\\');
        parts.drive = path.left(2);
        remainder = path.mid(2);
        return true;
    }
    if (path.startsWith(QStringLiteral("\\\\"))) {
        separator = QLatin1Char('\\');
        // For "\\server\share\x.txt", field 3 at backslashes is "server", after two empty fields.
        parts.server = QStringLiteral("\\\\") + getDelimitedField(path, 3, QStringLiteral("\\"), true);
        const qsizetype next = path.indexOf(separator, 2);
        // The share stays in the remainder and so in the directory.
        remainder = next < 0 ? QString() : path.mid(next);
        return true;
    }
    if (path.startsWith(QLatin1Char('/'))) {
        separator = QLatin1Char('/');
        remainder = path;
        return true;
    }
    return false;
}

bool parse(const QString& path, PathParts& parts) {
    QString remainder;
    QChar separator;
    if (!splitRoot(path, parts, remainder, separator))
        return false;
    const QString last = remainder.mid(remainder.lastIndexOf(separator) + 1);
    // "log.tar.gz" gives base "log.tar" and extension "gz"; ".profile" gives extension "profile"
    // and an empty base name.
    if (last.contains(QLatin1Char('.'))) {
        const qsizetype dot = remainder.lastIndexOf(QLatin1Char('.'));
        parts.extension = remainder.mid(dot + 1);
        remainder.truncate(dot);
        const qsizetype cut = remainder.lastIndexOf(separator) + 1;
        parts.baseName = remainder.mid(cut);
        remainder.truncate(cut);
    }
    // A path ending in a directory name, like "/home/ann", gets "/home/ann/" as its directory.
    if (!remainder.endsWith(separator))
        remainder += separator;
    parts.directory = remainder;
    return true;
}

QString fileName(const PathParts& p) {
    if (p.baseName.isEmpty())
        return QString();
    return p.extension.isEmpty() ? p.baseName : p.baseName + QLatin1Char('.') + p.extension;
}

} // namespace

QString parsePath(const QString& path, qint32 selector) {
    PathParts p;
    if (!parse(path, p))
        return QString();
    switch (selector) {
    case 1:
        return p.root();
    case 2:
        return p.directory;
    case 3:
        return p.baseName;
    case 4:
        return p.extension;
    case 5:
        return fileName(p);
    case 6:
        return p.root() + p.directory;
    case 7:
        // With an empty base name the extension is dropped, so ".profile" yields only root and
        // directory.
        return p.baseName.isEmpty() ? p.root() + p.directory
                                    : p.root() + p.directory + p.baseName + QLatin1Char('.') + p.extension;
    case 8:
        return p.drive;
    case 9:
        return p.server;
    default:
        return QString();
    }
}
