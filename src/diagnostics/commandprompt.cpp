/*
 * Splits a prompt line into six words and sends the first word to one handler per verb, each run
 * inside trapped with false as its result when something throws. Only "do autodelete" reaches
 * checkAutoDelete, either with no date or with a date that datetext::isDate accepts. Every other
 * command word goes through handle, which returns false without a box for the verb's listed
 * placeholders and shows a box for anything else. runCommandLine gives the handler's result, or
 * false with a box for an unknown verb.
 */
#include "diagnostics/commandprompt.h"

#include "mainwindow/autodelete.h"
#include "platform/boxes.h"
#include "platform/datetext.h"
#include "util/textutil.h"
#include "util/trap.h"

#include <QRegularExpression>

namespace {

// commandWords asks for fields 1 to 6 and appends one entry for each, so the list it returns
// always holds six words.
constexpr int kWordCount = 6;

QString quoted(const QString& word) {
    // Wraps the word in double quotes for the box text.
    return QStringLiteral("\"") + word + QStringLiteral("\"");
}

bool unknown(const QString& word) {
    // Always returns false, so callers can return its result directly; "foo" shows Unkown command:
    // "foo".
    msgBox(QStringLiteral("Unkown command: ") + quoted(word));
    return false;
}

// The shared steps of every verb: a missing command word, the verb's placeholders, then an unknown word.
bool handle(const QStringList& words, const QStringList& placeholders) {
    // value(0) gives "" for an empty list too, so an empty list counts as a missing word.
    const QString word = words.value(0);
    if (word.isEmpty()) {
        msgBox(QStringLiteral("Missing parameter."));
        return false;
    }
    // A listed placeholder is accepted but does nothing: false, and no box is shown.
    if (placeholders.contains(word))
        return false;
    return unknown(word);
}

bool autoDelete(const QString& strDate) {
    // No date at all passes a null text on to checkAutoDelete; "notadate" instead shows Invalid
    // Parameter: "notadate".
    if (strDate.isEmpty())
        return checkAutoDelete(QString());
    if (!datetext::isDate(strDate)) {
        msgBox(QStringLiteral("Invalid Parameter: ") + quoted(strDate));
        return false;
    }
    return checkAutoDelete(strDate);
}

} // namespace

QStringList commandWords(const QString& strLine) {
    // Static, so the pattern is built once. It matches only runs of two or more blanks; single
    // blanks are left as they are.
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    // The line is copied because replace changes its text in place and strLine is const.
    const QString line = QString(strLine).replace(blanks, QStringLiteral(" "));
    QStringList words;
    for (int n = 1; n <= kWordCount; ++n) {
        const QString word = getDelimitedField(line, n, QStringLiteral(" "), false);
        // Fields past the end of the line come back as "__err__", which is stored as "" here.
        words << (word == u"__err__" ? QString() : word);
    }
    return words;
}

bool commandDo(const QStringList& words) {
    return trapped("commandDo", false, [&] {
        if (words.value(0) == u"autodelete")
            return autoDelete(words.value(1));
        // Every do word other than autodelete ends in handle, where the five listed words are
        // placeholders.
        return handle(words, {"release", "claim", "reset", "force", "autoclear"});
    });
}

bool commandGet(const QStringList& words) {
    return trapped("commandGet", false, [&] { return handle(words, {"userid", "username"}); });
}

bool commandSet(const QStringList& words) {
    return trapped("commandSet", false, [&] {
        return handle(words, {"udpport", "tcpport", "randominterval", "maxnotifications", "_browser_", "_netlisten_",
                              "_stealth_", "_debug_", "_dbid_", "fulladmin", "noadmin", "partialadmin"});
    });
}

bool commandDelete(const QStringList& words) {
    return trapped("commandDelete", false, [&] {
        return handle(words, {"bbsposts", "notes", "phonemessages", "vacationrequests", "vacationschedules"});
    });
}

bool commandAdd(const QStringList& words) {
    // The placeholder list is empty, so every add word is either missing or unknown.
    return trapped("commandAdd", false, [&] { return handle(words, {}); });
}

bool runCommandLine(const QString& strLine) {
    const QStringList words = commandWords(strLine);
    const QString verb = words.value(0);
    // mid(1) drops the verb, so each handler finds its command word at index 0 of the five words
    // left.
    const QStringList rest = words.mid(1);
    if (verb == u"do")
        return commandDo(rest);
    if (verb == u"get")
        return commandGet(rest);
    if (verb == u"set")
        return commandSet(rest);
    if (verb == u"delete")
        return commandDelete(rest);
    if (verb == u"add")
        return commandAdd(rest);
    // An empty line lands here as well and shows Unkown command: "".
    return unknown(verb);
}
