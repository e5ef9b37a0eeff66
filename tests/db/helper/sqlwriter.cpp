// One workstation writing to the shared file: opens it as the shared connection and runs its statements
// through executeSQL. Arguments: the file, this writer's number, then either
//   the number of statements: two inserts, then an update of the row inserted just before, and again;
//   the number of notes and "notes": each a note to three recipients, its three rows stored in one transaction,
//   each telling when the lock was had;
//   a stop file and "hammer": such notes one after another without pause until the stop file exists.
// Prints the statements or notes that succeeded and the access counter; exits 0 when every one succeeded.

#include "db/globalrecordsets.h"
#include "db/runners.h"
#include "db/sharedtransaction.h"
#include "platform/boxes.h"
#include "session/statistics.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

namespace {

// Each row of a note tells when its writer had the lock: "note N at MS", MS on the clock every process shares.
bool storeNote(int writer, int note) {
    SharedTransaction transaction;
    bool stored = transaction.begun();
    QElapsedTimer clock;
    clock.start();
    for (int recipient = 1; stored && recipient <= 3; ++recipient)
        stored = executeSQL(QStringLiteral("INSERT INTO N (N2, N8, N5, N4) VALUES (%1, %2, 0, \"note %3 at %4\")")
                                .arg(writer)
                                .arg(recipient)
                                .arg(note)
                                .arg(clock.msecsSinceReference()));
    return stored && transaction.commit();
}

bool runStatement(int writer, int i) {
    return executeSQL(i % 3 == 2
                          ? QStringLiteral("UPDATE N SET N5 = 1 WHERE N2 = %1 AND N8 = %2").arg(writer).arg(i - 1)
                          : QStringLiteral("INSERT INTO N (N2, N8, N5, N4) VALUES (%1, %2, 0, \"writer %1 note %2\")")
                                .arg(writer)
                                .arg(i));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.size() == 5 ? args[4] : QString();
    if (args.size() != 4 && mode != QStringLiteral("notes") && mode != QStringLiteral("hammer"))
        return 2;
    const QString path = args[1];
    const int writer = args[2].toInt();
    BoxRecorder boxes;
    setBoxService(&boxes);
    try {
        gcnDatabase.open(path);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "open: %s\n", error.what());
        return 3;
    }
    int tried = 0;
    int succeeded = 0;
    if (mode == QStringLiteral("hammer")) {
        for (; !QFile::exists(args[3]); ++tried)
            succeeded += storeNote(writer, tried) ? 1 : 0;
    } else {
        const bool notes = !mode.isEmpty();
        for (; tried < args[3].toInt(); ++tried)
            succeeded += (notes ? storeNote(writer, tried) : runStatement(writer, tried)) ? 1 : 0;
    }
    gcnDatabase.close();
    for (const QString& text : boxes.texts())
        std::fprintf(stderr, "%s\n", qPrintable(text));
    std::printf("%d %d\n", succeeded, glngDatabaseAccesses);
    return succeeded == tried ? 0 : 1;
}
