// One workstation writing to the shared file: opens it as the shared connection and runs its statements
// through executeSQL. Arguments: the file, this writer's number, the number of statements, and optionally
// "notes": then each statement is a note to three recipients, its three rows stored in one transaction.
// Prints the statements that succeeded and the access counter; exits 0 when every statement succeeded.

#include "db/globalrecordsets.h"
#include "db/runners.h"
#include "db/sharedtransaction.h"
#include "platform/boxes.h"
#include "session/statistics.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 && !(args.size() == 5 && args[4] == QStringLiteral("notes")))
        return 2;
    const bool notes = args.size() == 5;
    const QString path = args[1];
    const int writer = args[2].toInt();
    const int statements = args[3].toInt();
    BoxRecorder boxes;
    setBoxService(&boxes);
    try {
        gcnDatabase.open(path);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "open: %s\n", error.what());
        return 3;
    }
    int succeeded = 0;
    for (int i = 0; notes && i < statements; ++i) {
        SharedTransaction note;
        bool stored = note.begun();
        for (int recipient = 1; stored && recipient <= 3; ++recipient)
            stored = executeSQL(QStringLiteral("INSERT INTO N (N2, N8, N5, N4) VALUES (%1, %2, 0, \"note %3\")")
                                    .arg(writer)
                                    .arg(recipient)
                                    .arg(i));
        succeeded += stored && note.commit() ? 1 : 0;
    }
    // Two inserts, then an update of the row inserted just before, and again.
    for (int i = 0; !notes && i < statements; ++i) {
        const QString sql =
            i % 3 == 2 ? QStringLiteral("UPDATE N SET N5 = 1 WHERE N2 = %1 AND N8 = %2").arg(writer).arg(i - 1)
                       : QStringLiteral("INSERT INTO N (N2, N8, N5, N4) VALUES (%1, %2, 0, \"writer %1 note %2\")")
                             .arg(writer)
                             .arg(i);
        succeeded += executeSQL(sql) ? 1 : 0;
    }
    gcnDatabase.close();
    for (const QString& text : boxes.texts())
        std::fprintf(stderr, "%s\n", qPrintable(text));
    std::printf("%d %d\n", succeeded, glngDatabaseAccesses);
    return succeeded == statements ? 0 : 1;
}
