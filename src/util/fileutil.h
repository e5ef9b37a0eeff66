#pragma once

#include <QString>

// True when the path names a regular file that can be opened for reading.
bool fileExists(const QString& path);

// True when a test file could be created (exclusively, under a fresh name), written and deleted in the folder.
// A folder of no known path form tests the current folder.
bool canWriteToDirectory(const QString& folder);

// Copies the source's bytes after the first head bytes and before the last tail bytes into a new target file
// with the source's permissions. The target must not exist yet; on failure nothing is left of it.
bool copyFileRange(const QString& source, const QString& target, qint64 head, qint64 tail);

// Renames or moves a file; fails rather than replace an existing file at the new path.
bool renameFile(const QString& oldPath, const QString& newPath);
// Puts a file in place of another in one step, so that readers see either the old or the new file.
bool replaceFile(const QString& newFile, const QString& target);

// folder + prefix + n random digits and capitals + suffix + "." + extension, a name that nothing has yet;
// "" when no free name turned up.
QString uniqueFileName(const QString& folder, const QString& prefix, const QString& suffix, const QString& extension,
                       qint32 n);
