/*
 * Runs the stress test. A command timer fires at the chosen interval; on each tick one ticked
 * action is drawn at random, run through the injected TestModuleActions, and counted as Done,
 * Skipped or Failed for that action. A second timer counts down whole minutes; at zero it stops
 * both timers and emits stopped. start checks rights and entries first and shows any refusal in a
 * box, and only then turns the entries into milliseconds and minutes. Ticks that arrive during an
 * action, or when nothing is ticked, count as idle.
 */
#include "diagnostics/testmodule.h"

#include "admin/rights.h"
#include "platform/boxes.h"
#include "session/classMyPreferences.h"
#include "util/randomutil.h"
#include "util/trap.h"

#include <QLocale>
#include <cmath>

namespace {

// The caption at index i names action i of StandardTestActions::run.
constexpr std::array<const char*, kTestActionCount> kCaptions{"Form Refresh",
                                                              "Change My Status",
                                                              "Change Random Status",
                                                              "Send Note",
                                                              "Send VR",
                                                              "Send PM",
                                                              "Open Note",
                                                              "Open VR",
                                                              "Open PM",
                                                              "Delete VR",
                                                              "Delete Note",
                                                              "Delete PM",
                                                              "Post BBS",
                                                              "Delete BBS",
                                                              "Group Member Add",
                                                              "Group Member Delete",
                                                              "Local Group Add",
                                                              "Local Group Delete",
                                                              "Global Group Add",
                                                              "Global Group Delete",
                                                              "Holiday Add",
                                                              "Holiday Delete",
                                                              "Holiday Edit",
                                                              "Add VS",
                                                              "Delete VS",
                                                              "Edit VS"};

// Interval of the duration timer: one tick per minute.
constexpr int kMinuteMs = 60000;

// An entry read as a number: blanks around it allowed, anything else that is no number gives nothing.
std::optional<double> entryNumber(const QString& strText) {
    bool ok = false;
    // The C locale reads "." as the decimal point whatever the user's locale, so ".5" reads as
    // 0.5. The finite check refuses texts such as "inf".
    const double value = QLocale::c().toDouble(strText.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// To the nearest whole number, halves to the even neighbour.
qint64 roundEven(double value) {
    // nearbyint follows the current rounding mode, which by default rounds to nearest even: 2.5
    // gives 2, 3.5 gives 4.
    return qint64(std::nearbyint(value));
}

StartRefusal refusal(const char* text, StartRefusal::Entry focus) {
    return {QString::fromLatin1(text), focus};
}

} // namespace

const QString kTestRightsText =
    QStringLiteral("The test module changes other users' data: it runs in debug mode for a full administrator only.");

QString testActionCaption(int intIndex) {
    if (intIndex < 0 || intIndex >= kTestActionCount)
        return QString();
    return QString::fromLatin1(kCaptions[size_t(intIndex)]);
}

std::optional<StartRefusal> checkStartEntries(const QString& strFrequency, const QString& strDuration,
                                              bool bolAnyTicked) {
    using Entry = StartRefusal::Entry;
    // Checks run frequency first, then duration, then ticks. Only the first refusal is returned,
    // together with the entry that should take focus.
    if (strFrequency.isEmpty())
        return refusal("Please specify command frequency.", Entry::Frequency);
    const std::optional<double> frequency = entryNumber(strFrequency);
    // A frequency of 0.001 seconds becomes a 1 ms command interval in start.
    if (!frequency || *frequency < 0.001 || *frequency > 60)
        return refusal("Command frequency must be between .001 and 60 seconds.", Entry::Frequency);
    if (strDuration.isEmpty())
        return refusal("Please specify test duration.", Entry::Duration);
    const std::optional<double> duration = entryNumber(strDuration);
    // 10080 minutes is seven days.
    if (!duration || *duration < 1 || *duration > 10080)
        return refusal("the test duration must be between 1 and 10080 minutes.", Entry::Duration);
    if (!bolAnyTicked)
        return refusal("You must turn on at least one action.", Entry::None);
    return std::nullopt;
}

bool mayRunTests() {
    return gobjMyPreferences.mbEnableDebug && isFullAdministrator();
}

qint64 TestCounts::total(const std::array<qint64, kTestActionCount>& counts) const {
    qint64 sum = 0;
    for (qint64 n : counts)
        sum += n;
    return sum;
}

TestModule::TestModule(TestModuleActions& actions, QObject* parent) : QObject(parent), m_actions(actions) {
    // The timers are members that start only in startWith.
    m_command.setObjectName(QStringLiteral("tmrCommand"));
    m_duration.setObjectName(QStringLiteral("tmrDuration"));
    connect(&m_command, &QTimer::timeout, this, &TestModule::tickCommand);
    connect(&m_duration, &QTimer::timeout, this, &TestModule::tickMinute);
}

void TestModule::setTicked(int intIndex, bool bolTicked) {
    // Indexes outside the action range are ignored.
    if (intIndex >= 0 && intIndex < kTestActionCount)
        m_ticked[size_t(intIndex)] = bolTicked;
}

bool TestModule::isTicked(int intIndex) const {
    return intIndex >= 0 && intIndex < kTestActionCount && m_ticked[size_t(intIndex)];
}

void TestModule::setAllTicked(bool bolTicked) {
    m_ticked.fill(bolTicked);
}

bool TestModule::anyTicked() const {
    for (bool ticked : m_ticked)
        if (ticked)
            return true;
    return false;
}

std::optional<StartRefusal> TestModule::start(const QString& strFrequency, const QString& strDuration) {
    std::optional<StartRefusal> refused;
    // The rights refusal comes before any entry check, so it wins over bad entries.
    if (!mayRunTests())
        refused = StartRefusal{kTestRightsText, StartRefusal::Entry::None};
    else
        refused = checkStartEntries(strFrequency, strDuration, anyTicked());
    if (refused) {
        msgBox(refused->strText, BoxButtons::OK, BoxIcon::Exclamation);
        return refused;
    }
    // Both entries passed checkStartEntries, so entryNumber gives a value for each here. Frequency
    // "0.5" gives 500 ms; duration "2.5" gives 2 minutes.
    startWith(int(roundEven(*entryNumber(strFrequency) * 1000)), qint32(roundEven(*entryNumber(strDuration))));
    return std::nullopt;
}

void TestModule::startWith(int intIntervalMs, qint32 lngMinutes) {
    // Only the countdown is reset here; the counts keep whatever they hold.
    m_lngMinutesLeft = lngMinutes;
    m_command.setInterval(intIntervalMs);
    m_duration.setInterval(kMinuteMs);
    m_command.start();
    m_duration.start();
}

void TestModule::stop() {
    m_command.stop();
    m_duration.stop();
    emit stopped();
}

void TestModule::tickMinute() {
    // The first decrement comes one minute after start, so a duration of 1 stops at that first
    // tick.
    --m_lngMinutesLeft;
    if (m_lngMinutesLeft <= 0)
        stop();
}

int TestModule::drawAction() const {
    // Without this check the draw loop below would never end when nothing is ticked.
    if (!anyTicked())
        return -1;
    for (;;) {
        // Redraws until the index is ticked, so only ticked actions ever run.
        const int n = int(randomInRange(0, kTestActionCount - 1));
        if (isTicked(n))
            return n;
    }
}

void TestModule::tickCommand() {
    // The senders let timers run while they announce: a tick that comes meanwhile waits for the next one.
    if (m_bolInAction) {
        ++m_counts.idleTicks;
        return;
    }
    const int n = drawAction();
    if (n < 0) {
        ++m_counts.idleTicks;
        return;
    }
    // QPointer notices if this object is deleted while the action runs; the code then returns
    // without touching any member.
    const QPointer<TestModule> self(this);
    m_bolInAction = true;
    // An action that throws counts as Failed.
    const ActionOutcome outcome = trapped("runRandomAction", ActionOutcome::Failed, [&] { return m_actions.run(n); });
    if (!self)
        return;
    m_bolInAction = false;
    switch (outcome) {
    case ActionOutcome::Done:
        ++m_counts.done[size_t(n)];
        break;
    case ActionOutcome::Skipped:
        ++m_counts.skipped[size_t(n)];
        break;
    case ActionOutcome::Failed:
        ++m_counts.failed[size_t(n)];
        break;
    }
}
