#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <array>
#include <optional>

// The random load generator behind the Test Module window: at each tick of the command timer it draws one of the
// ticked actions and runs it; a minute timer counts the test down. It shows nothing itself: the window ticks and
// clears the actions, reads the entries and shows itself again when a test stops.

inline constexpr int kTestActionCount = 26;

// The caption of action 0..25 as its box shows it; "" outside.
QString testActionCaption(int intIndex);

// What one action came to: it acted, it found nothing to act on, or the service it called reported a failure.
enum class ActionOutcome { Done, Skipped, Failed };

// Runs the actions of the table by index. The program's runs them through the record, group and status layers
// and the main window's refresh pass; tests count them.
class TestModuleActions {
public:
    virtual ~TestModuleActions() = default;
    virtual ActionOutcome run(int intIndex) = 0;
};

// Why a Start did not start: the box text and the entry that gets the focus back.
struct StartRefusal {
    enum class Entry { None, Frequency, Duration };
    QString strText;
    Entry focus = Entry::None;
};

// The checks of Start on the two entries, in their order; nothing when they pass. An entry that is no number
// fails its range check.
std::optional<StartRefusal> checkStartEntries(const QString& strFrequency, const QString& strDuration,
                                              bool bolAnyTicked);

// Who may start a test: its actions change other users' data, so debug mode and a full administrator.
bool mayRunTests();
extern const QString kTestRightsText;

// Counts of one run of the engine, per action.
struct TestCounts {
    std::array<qint64, kTestActionCount> done{};
    std::array<qint64, kTestActionCount> skipped{};
    std::array<qint64, kTestActionCount> failed{};
    // Command ticks that did nothing: an action still running, or no action ticked.
    qint64 idleTicks = 0;
    qint64 total(const std::array<qint64, kTestActionCount>& counts) const;
};

class TestModule : public QObject {
    Q_OBJECT
public:
    explicit TestModule(TestModuleActions& actions, QObject* parent = nullptr);

    void setTicked(int intIndex, bool bolTicked);
    bool isTicked(int intIndex) const;
    void setAllTicked(bool bolTicked);
    bool anyTicked() const;

    // Runs the checks (rights first) and shows the box of the first that fails; when they pass, sets the timers
    // from the entries and starts them. The refusal; nothing when the test started.
    std::optional<StartRefusal> start(const QString& strFrequency, const QString& strDuration);
    // Starts without the entry checks and boxes: a command interval in milliseconds and minutes.
    void startWith(int intIntervalMs, qint32 lngMinutes);
    // Switches both timers off and reports stopped(); the same whether a test runs or not.
    void stop();
    bool isRunning() const { return m_command.isActive(); }

    qint32 minutesLeft() const { return m_lngMinutesLeft; }
    const QTimer& commandTimer() const { return m_command; }
    const QTimer& durationTimer() const { return m_duration; }

    // One command tick: nothing while the previous action still runs or when no box is ticked; otherwise the
    // draw and its action. One minute tick: the count-down, which stops the test at 0.
    void tickCommand();
    void tickMinute();
    // The draw of a command tick: indexes 0..25 drawn until a ticked one comes (the two ends half as often as
    // each other index); -1 when none is ticked.
    int drawAction() const;

    const TestCounts& counts() const { return m_counts; }

signals:
    // The test stopped, by Stop or by its count-down; the window shows itself again.
    void stopped();

private:
    TestModuleActions& m_actions;
    std::array<bool, kTestActionCount> m_ticked{};
    QTimer m_command;
    QTimer m_duration;
    qint32 m_lngMinutesLeft = 0;
    bool m_bolInAction = false;
    TestCounts m_counts;
};
