#pragma once

#include <QProcess>
#include <QStringList>
#include <functional>

// In a child about to become a program that a test ends by signals: the program is started as from a terminal, so a
// signal that the test process ignores (run in a background job, or under nohup) is not ignored there, since the
// program leaves ignored signals ignored.
void takeEndingSignalsAsFromATerminal();

// A helper program that a test drives by lines: commands on its standard input, one a line, and what it says on
// its standard output, one a line. Killed when the object goes.
class LineClient {
public:
    // Starts the program with the arguments, in this process's environment with the given values put in;
    // a modifier, when given, runs in the child before the program starts.
    LineClient(const QString& program, const QStringList& arguments, const QProcessEnvironment& extra,
               std::function<void()> childModifier = {});
    ~LineClient();
    LineClient(const LineClient&) = delete;
    LineClient& operator=(const LineClient&) = delete;

    void send(const QString& command);
    // The next line that starts with the prefix, skipping others; "" when none comes in time.
    QString expect(const QString& prefix, int milliseconds = 5000);
    // Lines that came so far and were not taken.
    QStringList unread();
    // Asks "state" and gives the "state ..." line it answers.
    QString state();
    // Polls the state until it holds the text; the last state seen.
    QString stateUntil(const QString& part, int milliseconds = 3000);
    bool finished(int milliseconds) { return m_process.waitForFinished(milliseconds); }
    // Sends the process a signal, as kill does; false when it is not running.
    bool signal(int signalNumber);
    // How the process ended: its exit code, or -1 while it runs or when a signal ended it.
    int exitCode() const;

private:
    void readLines();

    QProcess m_process;
    QStringList m_lines;
};
