#pragma once

#include <QString>
#include <QStringList>

// The command prompt's line: a verb, a command word and up to four parameters. Of the whole vocabulary only
// "do autodelete [date]" acts, running the current user's AutoDelete job; the other accepted words are
// placeholders that do nothing. Words are compared exactly.

// The line read as six words: runs of blanks become one blank, then the blank separates words (not between
// double quotes), each word trimmed; a word the line does not have is "".
QStringList commandWords(const QString& strLine);

// One handler per verb, on words 2 to 6. True only when a command was carried out; every refusal shows its box
// ("Missing parameter.", "Unkown command: ..." or "Invalid Parameter: ...") except for a placeholder word.
bool commandDo(const QStringList& words);
bool commandGet(const QStringList& words);
bool commandSet(const QStringList& words);
bool commandDelete(const QStringList& words);
bool commandAdd(const QStringList& words);

// The Enter step on a whole line: the verb's handler, or "Unkown command: " with the verb for any other verb.
// True when the prompt stays open for the next command.
bool runCommandLine(const QString& strLine);
