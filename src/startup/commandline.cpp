/*
 * Reads the command line at start-up. commandLineText rebuilds it from the argument list, and
 * processCommandLine splits it on blanks, uppercases each word and sets the run's flags in
 * gobjMyPreferences and the switch globals.
 */
#include "startup/commandline.h"

#include "platform/cp1252.h"
#include "session/classMyPreferences.h"
#include "session/runstate.h"
#include "startup/uninstall.h"
#include "util/fileutil.h"
#include "util/textutil.h"
#include "util/trap.h"

namespace {

const QString kBlank = QStringLiteral(" ");

} // namespace

QString commandLineText(const QStringList& arguments) {
    // mid(1) drops the program's own name; an argument that contains blanks turns into several
    // words when the text is split again.
    return arguments.mid(1).join(kBlank);
}

bool processCommandLine(const QString& strCommandLine, bool& bolEndProgram) {
    bolEndProgram = false;
    return trapped("processCommandLine", false, [&] {
        // The word count is the number of blanks in the trimmed line plus one: "-Quiet -NoUser"
        // has one blank and so two words.
        const qint32 words = countDelimiters(trimBlanks(strCommandLine), kBlank) + 1;
        for (qint32 n = 1; n <= words; ++n) {
            const QString word = getDelimitedField(strCommandLine, n, kBlank, false).toUpper();
            if (word == QStringLiteral("-UNINSTALL")) {
                // The program ends here whatever the uninstall managed: starting would write the values again.
                bolEndProgram = true;
                return uninstallProgram();
            }
            if (word == QStringLiteral("-PROFILE")) {
                // The path is the next word as written, not uppercased; a path with blanks ends at
                // the first one, and a file that does not exist leaves strIniPath unchanged.
                const QString path = getDelimitedField(strCommandLine, n + 1, kBlank, false);
                if (fileExists(path)) {
                    gobjMyPreferences.strIniPath = path;
                    gbolIniPathLocked = true;
                }
            } else if (word == QStringLiteral("-NOUSER")) {
                gbolNoUser = true;
            } else if (word == QStringLiteral("-QUIET")) {
                gbolQuiet = true;
            }
        }
        return true;
    });
}
