// Workstations writing to one file at once, each its own process, through the connection beside the engine alone
// with its own busy handler, in the same run. Every figure is the median of the runs.
//   writers   N processes run transactions (BEGIN IMMEDIATE, three inserts, COMMIT) for a fixed time: rows per
//             second, the longest transaction, the fewest transactions of any one writer, lock requests per second
//             per writer; each run's longest transaction and the fewest, most and mean transactions of a writer;
//             and the connection's rows/s over the engine's, run by run (the median of those ratios).
//   hold      one process holds a write transaction while 1 or 8 wait for it: lock requests per second per waiter
//             (the median, the mean and the most of any one waiter).
//   stopped   8 writers while something frozen is left behind: nothing; a process stopped (SIGSTOP) that has waited
//             long for the lock, or only just over the announcement; a process that marked a write lock it no
//             longer holds and goes no further; a lock over many bytes of the side file that never moves (a read
//             lock over every level or the whole file, a write lock over every level), the writers waiting for a
//             holder at first so that they announce; 2, 10 or 50 one-byte read locks that never move spread over
//             the levels, as workstations frozen while they waited leave them, the writers waiting for a holder at
//             first. Beside nothing and beside still turns, a newcomer opens the file 3 s in and commits one
//             transaction: its time is printed.
// Lock requests are counted in each child by a preloaded library (every byte-range lock set, tested or waited for).
// The files lie in a temporary folder, or in --dir (/dev/shm: in memory); --cores N keeps every process on the first N
// cores.
// usage: writers_bench [--seconds S] [--runs R] [--writers 8,16,32] [--waiters 1,8] [--hold S] [--dir PATH]
//                      [--cores N] [--only writers|hold|stopped|still]

#include "platform/connection.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <memory>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRowsPerTransaction = 3;
const QStringList kModes{QStringLiteral("engine"), QStringLiteral("connection")};
const QString kInsert = QStringLiteral("INSERT INTO G (G3, G2) VALUES (1, \"note\")");
constexpr const char* kRawTransaction = "BEGIN IMMEDIATE; INSERT INTO G (G3, G2) VALUES (1, 'note'); "
                                        "INSERT INTO G (G3, G2) VALUES (1, 'note'); "
                                        "INSERT INTO G (G3, G2) VALUES (1, 'note'); COMMIT";

long lockRequests() {
    static const auto counted = reinterpret_cast<long (*)()>(dlsym(RTLD_DEFAULT, "lockRequestsCounted"));
    return counted ? counted() : -1;
}

qint64 nowUs() {
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.nsecsElapsed() / 1000;
}

// One writer's way to the file: the connection, or the engine alone with its busy handler.
class Writer {
public:
    Writer(const QString& mode, const QString& path) : m_engine(mode == QLatin1String("engine")) {
        if (m_engine) {
            sqlite3_open_v2(path.toUtf8().constData(), &m_raw, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_exec(m_raw, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
            sqlite3_busy_timeout(m_raw, Connection::kBusyTimeoutMs);
        } else {
            m_connection.open(path);
        }
    }
    ~Writer() { sqlite3_close(m_raw); }

    bool transaction() {
        if (m_engine)
            return sqlite3_exec(m_raw, kRawTransaction, nullptr, nullptr, nullptr) == SQLITE_OK;
        try {
            m_connection.beginTrans();
            for (int i = 0; i < kRowsPerTransaction; ++i)
                m_connection.execute(kInsert);
            m_connection.commitTrans();
            return true;
        } catch (...) {
            return false;
        }
    }

    // Takes the lock and keeps it until the transaction ends.
    void begin() { sqlite3_exec(m_raw, "BEGIN IMMEDIATE; INSERT INTO G (G3) VALUES (0)", nullptr, nullptr, nullptr); }
    void commit() { sqlite3_exec(m_raw, "COMMIT", nullptr, nullptr, nullptr); }

private:
    bool m_engine;
    sqlite3* m_raw = nullptr;
    Connection m_connection;
};

void sleepUntilEpochMs(qint64 start) {
    const qint64 left = start - QDateTime::currentMSecsSinceEpoch();
    if (left > 0)
        QThread::msleep(left);
}

// writer MODE DB START SECONDS: transactions from the start (ms since the epoch) for the given time; prints
// "transactions failures longest-us lock-requests".
int runWriter(const QStringList& args) {
    Writer writer(args[0], args[1]);
    sleepUntilEpochMs(args[2].toLongLong());
    const long requestsBefore = lockRequests();
    const qint64 end = nowUs() + args[3].toLongLong() * 1000000;
    long transactions = 0, failures = 0;
    qint64 longest = 0;
    while (nowUs() < end) {
        const qint64 started = nowUs();
        if (writer.transaction())
            ++transactions;
        else
            ++failures;
        longest = std::max(longest, nowUs() - started);
    }
    std::printf("%ld %ld %lld %ld\n", transactions, failures, static_cast<long long>(longest),
                lockRequests() - requestsBefore);
    return 0;
}

// holder DB SECONDS: holds the lock for the given time, saying "held" once it has it.
int runHolder(const QStringList& args) {
    Writer writer(QStringLiteral("engine"), args[0]);
    writer.begin();
    std::printf("held\n");
    std::fflush(stdout);
    QThread::msleep(args[1].toLong() * 1000);
    writer.commit();
    return 0;
}

// waiter MODE DB: one transaction; prints "waited-us lock-requests".
// marker DB: marks a write lock had after a wait, as a writer stopped between its commit and the end of the mark
// leaves it, saying "held"; then sleeps until killed.
int runMarker(const QStringList& args) {
    LockTurns turns;
    turns.open(args[0]);
    turns.setWriteLockProbe([] { return true; });
    turns.waited();
    turns.done();
    std::printf("held\n");
    std::fflush(stdout);
    for (;;)
        QThread::sleep(60);
}

// still DB TYPE FIRST LENGTH [FIRST LENGTH ...]: holds locks of the type (r or w) over the side file's bytes from each
// FIRST, LENGTH long (0: to the end), as a process frozen while it holds them would, saying "held"; then sleeps until
// killed.
int runStill(const QStringList& args) {
    const int file = ::open(QFile::encodeName(args[0] + QStringLiteral("-turns")).constData(), O_RDWR | O_CREAT, 0600);
    for (qsizetype i = 2; i + 1 < args.size(); i += 2) {
        struct flock range = {};
        range.l_type = args[1] == QLatin1String("w") ? F_WRLCK : F_RDLCK;
        range.l_whence = SEEK_SET;
        range.l_start = args[i].toLongLong();
        range.l_len = args[i + 1].toLongLong();
        if (file < 0 || fcntl(file, F_OFD_SETLK, &range) != 0)
            return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    for (;;)
        QThread::sleep(60);
}

// newcomer MODE DB: opens the file and commits one transaction; prints the time both took in microseconds.
int runNewcomer(const QStringList& args) {
    const qint64 started = nowUs();
    Writer writer(args[0], args[1]);
    const bool ok = writer.transaction();
    std::printf("%lld\n", static_cast<long long>(nowUs() - started));
    return ok ? 0 : 1;
}

int runWaiter(const QStringList& args) {
    Writer writer(args[0], args[1]);
    const long requestsBefore = lockRequests();
    const qint64 started = nowUs();
    const bool ok = writer.transaction();
    std::printf("%lld %ld\n", static_cast<long long>(nowUs() - started), lockRequests() - requestsBefore);
    return ok ? 0 : 1;
}

int runChild(const QStringList& args) {
    const QString role = args.value(0);
    const QStringList rest = args.mid(1);
    if (role == QLatin1String("writer"))
        return runWriter(rest);
    if (role == QLatin1String("holder"))
        return runHolder(rest);
    if (role == QLatin1String("waiter"))
        return runWaiter(rest);
    if (role == QLatin1String("marker"))
        return runMarker(rest);
    if (role == QLatin1String("still"))
        return runStill(rest);
    if (role == QLatin1String("newcomer"))
        return runNewcomer(rest);
    return 2;
}

// The parent's side.

struct Options {
    int seconds = 10;
    int runs = 3;
    int holdSeconds = 5;
    QList<int> writers{8, 16, 32};
    QList<int> waiters{1, 8};
    QString dir;
    int cores = 0;
    QString only;
};

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

class Scratch {
public:
    explicit Scratch(const QString& under)
        : m_dir(under.isEmpty() ? QDir::tempPath() + QStringLiteral("/writers-XXXXXX")
                                : under + QStringLiteral("/writers-XXXXXX")) {}
    QString newDatabase() {
        const QString path = m_dir.filePath(QStringLiteral("writers-%1.dat").arg(++m_made));
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        Connection cn;
        cn.open(path);
        cn.execute("CREATE TABLE G (G1 IDENTITY, G2 TEXT(50) WITH COMP NULL, G3 INT NULL)");
        return path;
    }

private:
    QTemporaryDir m_dir;
    int m_made = 0;
};

std::unique_ptr<QProcess> startChild(const QStringList& args) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(BREVANTIX_LOCKCOUNT));
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
    process->waitForStarted();
    return process;
}

QList<qint64> finish(QProcess& process) {
    process.waitForFinished(-1);
    QList<qint64> numbers;
    for (const QByteArray& word : process.readAllStandardOutput().simplified().split(' '))
        numbers << word.toLongLong();
    return numbers;
}

struct WritersFigures {
    double rowsPerSecond = 0;
    double longestMs = 0;
    double fewest = 0;
    double requestsPerSecond = 0;
    double failures = 0;
    double most = 0;
    double mean = 0;
    double newcomerMs = -1;
};

// What is left frozen on the file while the writers run.
enum class Stall {
    None,
    WaiterLong,
    WaiterFirstLevel,
    MarkLeft,
    ReadLockOverLevels,
    ReadLockOverFile,
    WriteLockOverLevels,
    StillTurns2,
    StillTurns10,
    StillTurns50
};

int stillTurns(Stall stall) {
    return stall == Stall::StillTurns2 ? 2 : stall == Stall::StillTurns10 ? 10 : stall == Stall::StillTurns50 ? 50 : 0;
}

// Processes left behind, and the signal that ends each once the writers are done (0: it ends by itself).
struct Left {
    std::unique_ptr<QProcess> process;
    int signal;
};

std::vector<Left> leaveStalled(const QString& mode, const QString& path, Stall stall) {
    std::vector<Left> left;
    if (stall == Stall::MarkLeft) {
        left.push_back({startChild({QStringLiteral("marker"), path}), SIGKILL});
        left.back().process->waitForReadyRead(-1);
        return left;
    }
    if (stall == Stall::ReadLockOverLevels || stall == Stall::ReadLockOverFile || stall == Stall::WriteLockOverLevels ||
        stillTurns(stall) > 0) {
        const QString type = stall == Stall::WriteLockOverLevels ? QStringLiteral("w") : QStringLiteral("r");
        QStringList ranges{QString::number(stall == Stall::ReadLockOverFile ? 0 : LockTurns::kTies),
                           QStringLiteral("0")};
        // Still turns: one byte each, spread over the levels.
        if (const int count = stillTurns(stall); count > 0) {
            ranges.clear();
            for (int i = 0; i < count; ++i) {
                const int level = 1 + i * (LockTurns::kLevels - 1) / count;
                ranges << QString::number(level * LockTurns::kTies + (i * 7919) % LockTurns::kTies)
                       << QStringLiteral("1");
            }
        }
        left.push_back({startChild(QStringList{QStringLiteral("still"), path, type} + ranges), SIGKILL});
        left.back().process->waitForReadyRead(-1);
        // A holder that the writers wait for at first, long enough for them to announce.
        left.push_back({startChild({QStringLiteral("holder"), path, QStringLiteral("2")}), 0});
        left.back().process->waitForReadyRead(-1);
        return left;
    }
    // A process waits behind a holder for a while and is stopped there: well past the announcement, or in its
    // first level (500-750 ms of waiting).
    auto holder = startChild({QStringLiteral("holder"), path, QStringLiteral("2")});
    holder->waitForReadyRead(-1);
    auto stopped = startChild({QStringLiteral("waiter"), mode, path});
    QThread::msleep(stall == Stall::WaiterLong ? 1500 : 620);
    ::kill(pid_t(stopped->processId()), SIGSTOP);
    finish(*holder);
    left.push_back({std::move(stopped), SIGCONT});
    return left;
}

// With a newcomer, one more process opens the file 3 s in and commits one transaction.
WritersFigures writersRun(Scratch& scratch, const QString& mode, int count, int seconds, Stall stall, bool newcomer) {
    const QString path = scratch.newDatabase();
    std::vector<Left> left;
    if (stall != Stall::None)
        left = leaveStalled(mode, path, stall);
    const qint64 start = QDateTime::currentMSecsSinceEpoch() + 300 + 20 * count;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < count; ++w)
        writers.push_back(
            startChild({QStringLiteral("writer"), mode, path, QString::number(start), QString::number(seconds)}));
    WritersFigures figures;
    if (newcomer) {
        QThread::msleep(ulong(std::max<qint64>(0, start + 3000 - QDateTime::currentMSecsSinceEpoch())));
        auto process = startChild({QStringLiteral("newcomer"), mode, path});
        figures.newcomerMs = double(finish(*process).value(0)) / 1000;
    }
    figures.fewest = 1e18;
    qint64 transactions = 0;
    for (auto& writer : writers) {
        const QList<qint64> numbers = finish(*writer);
        transactions += numbers.value(0);
        figures.failures += double(numbers.value(1));
        figures.fewest = std::min(figures.fewest, double(numbers.value(0)));
        figures.most = std::max(figures.most, double(numbers.value(0)));
        figures.longestMs = std::max(figures.longestMs, numbers.value(2) / 1000.0);
        figures.requestsPerSecond += double(numbers.value(3)) / seconds / count;
    }
    figures.rowsPerSecond = double(transactions * kRowsPerTransaction) / seconds;
    figures.mean = double(transactions) / count;
    for (Left& process : left) {
        if (process.signal != 0)
            ::kill(pid_t(process.process->processId()), process.signal);
        finish(*process.process);
    }
    return figures;
}

WritersFigures medianOf(const std::vector<WritersFigures>& runs) {
    auto pick = [&](double WritersFigures::*field) {
        std::vector<double> values;
        for (const WritersFigures& run : runs)
            values.push_back(run.*field);
        return median(values);
    };
    return {pick(&WritersFigures::rowsPerSecond), pick(&WritersFigures::longestMs),
            pick(&WritersFigures::fewest),        pick(&WritersFigures::requestsPerSecond),
            pick(&WritersFigures::failures),      pick(&WritersFigures::most),
            pick(&WritersFigures::mean),          pick(&WritersFigures::newcomerMs)};
}

void printWriters(const QString& label, const WritersFigures& figures) {
    std::printf("  %-40s %9.0f rows/s  longest %6.0f ms  fewest %5.0f tx  %7.1f lock requests/s/writer  %.0f failed",
                qPrintable(label), figures.rowsPerSecond, figures.longestMs, figures.fewest, figures.requestsPerSecond,
                figures.failures);
    if (figures.newcomerMs >= 0)
        std::printf("  newcomer %.0f ms", figures.newcomerMs);
    std::printf("\n");
    std::fflush(stdout);
}

// The runs of each mode. The modes take turns run by run: the disk's pace drifts over seconds, and each mode meets
// the same drift.
std::vector<std::vector<WritersFigures>> runsByMode(Scratch& scratch, int count, const Options& options, Stall stall,
                                                    bool newcomer = false) {
    std::vector<std::vector<WritersFigures>> runs(kModes.size());
    for (int r = 0; r < options.runs; ++r) {
        for (qsizetype m = 0; m < kModes.size(); ++m)
            runs[m].push_back(writersRun(scratch, kModes[m], count, options.seconds, stall, newcomer));
    }
    return runs;
}

void writersScenario(Scratch& scratch, const Options& options) {
    std::printf("writers: %d s, median of %d runs\n", options.seconds, options.runs);
    for (const int count : options.writers) {
        const auto runs = runsByMode(scratch, count, options, Stall::None);
        for (qsizetype m = 0; m < kModes.size(); ++m) {
            for (const WritersFigures& run : runs[m])
                std::printf("    %-10s run: longest %6.0f ms  transactions of a writer: fewest %5.0f  most %6.0f  "
                            "mean %7.1f\n",
                            qPrintable(kModes[m]), run.longestMs, run.fewest, run.most, run.mean);
        }
        for (qsizetype m = 0; m < kModes.size(); ++m)
            printWriters(QStringLiteral("%1 writers, %2").arg(count).arg(kModes[m]), medianOf(runs[m]));
        // Each run's pair measured back to back meets the same pace of the disk.
        std::vector<double> ratios;
        for (int r = 0; r < options.runs; ++r)
            ratios.push_back(runs[1][size_t(r)].rowsPerSecond / runs[0][size_t(r)].rowsPerSecond);
        std::printf("  %d writers, %s / %s rows/s, median of the runs' ratios: %.2f\n", count, qPrintable(kModes[1]),
                    qPrintable(kModes[0]), median(ratios));
    }
}

void holdScenario(Scratch& scratch, const Options& options, int waiterCount) {
    std::printf("hold: one holds the lock %d s while %d wait, %d runs\n", options.holdSeconds, waiterCount,
                options.runs);
    for (const QString& mode : kModes) {
        std::vector<double> perSecond;
        for (int r = 0; r < options.runs; ++r) {
            const QString path = scratch.newDatabase();
            auto holder = startChild({QStringLiteral("holder"), path, QString::number(options.holdSeconds)});
            holder->waitForReadyRead(-1);
            std::vector<std::unique_ptr<QProcess>> waiters;
            for (int w = 0; w < waiterCount; ++w)
                waiters.push_back(startChild({QStringLiteral("waiter"), mode, path}));
            for (auto& waiter : waiters) {
                const QList<qint64> numbers = finish(*waiter);
                perSecond.push_back(double(numbers.value(1)) * 1e6 / double(std::max<qint64>(1, numbers.value(0))));
            }
            finish(*holder);
        }
        double mean = 0;
        for (const double waiter : perSecond)
            mean += waiter / double(perSecond.size());
        std::printf("  %-28s lock requests/s/waiter: median %7.1f  mean %7.1f  most %7.1f\n", qPrintable(mode),
                    median(perSecond), mean, *std::max_element(perSecond.begin(), perSecond.end()));
        std::fflush(stdout);
    }
}

void stoppedScenario(Scratch& scratch, const Options& options) {
    std::printf("stopped: 8 writers %d s, median of %d runs\n", options.seconds, options.runs);
    const std::pair<Stall, const char*> stalls[] = {{Stall::None, "none stopped"},
                                                    {Stall::WaiterLong, "a long waiter stopped"},
                                                    {Stall::WaiterFirstLevel, "a first-level waiter stopped"},
                                                    {Stall::MarkLeft, "a mark left"},
                                                    {Stall::ReadLockOverLevels, "a read lock over every level"},
                                                    {Stall::ReadLockOverFile, "a read lock over the side file"},
                                                    {Stall::WriteLockOverLevels, "a write lock over every level"},
                                                    {Stall::StillTurns2, "2 still turns"},
                                                    {Stall::StillTurns10, "10 still turns"},
                                                    {Stall::StillTurns50, "50 still turns"}};
    for (const auto& [stall, label] : stalls) {
        if (options.only == QLatin1String("still") && stall != Stall::None && stillTurns(stall) == 0)
            continue;
        const auto runs = runsByMode(scratch, 8, options, stall, stall == Stall::None || stillTurns(stall) > 0);
        for (qsizetype m = 0; m < kModes.size(); ++m)
            printWriters(QStringLiteral("%1, %2").arg(kModes[m], QLatin1String(label)), medianOf(runs[m]));
    }
}

Options parse(const QStringList& args) {
    Options options;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& name = args[i];
        const QString& value = args[i + 1];
        if (name == QLatin1String("--seconds"))
            options.seconds = value.toInt();
        else if (name == QLatin1String("--runs"))
            options.runs = value.toInt();
        else if (name == QLatin1String("--hold"))
            options.holdSeconds = value.toInt();
        else if (name == QLatin1String("--only"))
            options.only = value;
        else if (name == QLatin1String("--dir"))
            options.dir = value;
        else if (name == QLatin1String("--cores"))
            options.cores = value.toInt();
        else if (name == QLatin1String("--writers") || name == QLatin1String("--waiters")) {
            QList<int>& counts = name == QLatin1String("--writers") ? options.writers : options.waiters;
            counts.clear();
            for (const QString& count : value.split(u','))
                counts << count.toInt();
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--child"))
        return runChild(args.mid(2));
    const Options options = parse(args);
    if (options.cores > 0) {
        // Inherited by every child.
        cpu_set_t cores;
        CPU_ZERO(&cores);
        for (int core = 0; core < options.cores; ++core)
            CPU_SET(core, &cores);
        sched_setaffinity(0, sizeof cores, &cores);
    }
    Scratch scratch(options.dir);
    if (options.only.isEmpty() || options.only == QLatin1String("writers"))
        writersScenario(scratch, options);
    if (options.only.isEmpty() || options.only == QLatin1String("hold")) {
        for (const int waiters : options.waiters)
            holdScenario(scratch, options, waiters);
    }
    if (options.only.isEmpty() || options.only == QLatin1String("stopped") || options.only == QLatin1String("still"))
        stoppedScenario(scratch, options);
    return 0;
}
