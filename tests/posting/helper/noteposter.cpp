// A workstation that sends notes to a whole group, one after another, until it is killed or has sent 500.
//   brevantix_noteposter DATABASE_FILE RECIPIENTS FIRST_SECOND
// The current user is 1; the recipients are users 1 to RECIPIENTS. Each note is sent one second after the one
// before, from FIRST_SECOND seconds past 01/01/2004 on, so that its date and time texts tell its rows apart.
// Prints "ready" once connected; exits 1 when a note is not stored.
#include "db/dbconnection.h"
#include "dictionary/initDataDictionary.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "posting/postnotes.h"
#include "session/classMyPreferences.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    BoxRecorder boxes;
    setBoxService(&boxes);
    FixedClock clock(QDateTime(QDate(2004, 1, 1), QTime(0, 0)).addSecs(args[3].toLongLong()));
    setClock(&clock);
    initDataDictionary();
    if (!connectSharedDatabase(args[1]))
        return 3;
    gobjMyPreferences.lngUserID = 1;
    QStringList recipients;
    for (int id = 1; id <= args[2].toInt(); ++id)
        recipients << QString::number(id);
    std::puts("ready");
    std::fflush(stdout);
    for (int note = 0; note < 500; ++note) {
        if (!sendNote(recipients.join(QLatin1Char('*')), QStringLiteral("Budget"), QStringLiteral("Figures"))
                 .stored()) {
            std::fprintf(stderr, "%s\n", qPrintable(boxes.texts().join(QLatin1Char('\n'))));
            return 1;
        }
        clock.advanceSeconds(1);
    }
    disconnectSharedDatabase();
    return 0;
}
