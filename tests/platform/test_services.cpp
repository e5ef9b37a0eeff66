/*
 * Exercises the platform services the program reaches through swappable globals: message and input
 * boxes, the clock, the random source, program-folder and local-address lookup, and the form
 * registry. Most tests install a recording or fixed implementation with a setter and keep the
 * previous one it returns. They put that one back at the end, so later tests see the service they
 * expect. The last test drives the real windowed box service by queuing a timer callback that
 * finds the modal box, reads its text and clicks OK, because the call blocks until the box is
 * answered.
 */
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/forms.h"
#include "platform/random.h"
#include "platform/widgets/QtBoxService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

// Scripted answers feed msgBox and inputBox. The single scripted No answers both Yes/No boxes, and
// the box with only the default button yields OK. Input past the script gives an empty text, or no
// value for a password prompt.
TEST(Boxes, RecorderRecordsAndAnswersFromItsScript) {
    BoxRecorder recorder;
    // setBoxService returns the service it replaces; it is put back at the end so later tests use
    // the normal boxes.
    BoxService* previous = setBoxService(&recorder);
    recorder.messageAnswers = {BoxResult::No};
    recorder.inputAnswers = {QString("typed")};

    EXPECT_EQ(msgBox("Delete it?", BoxButtons::YesNo, BoxIcon::Question), BoxResult::No);
    EXPECT_EQ(msgBox("Again?", BoxButtons::YesNoCancel, BoxIcon::Exclamation, "Other", 2), BoxResult::No);
    EXPECT_EQ(msgBox("Done."), BoxResult::OK);
    EXPECT_EQ(inputBox("Name?"), QString("typed"));
    EXPECT_EQ(inputBox("Name again?"), QString());
    EXPECT_EQ(passwordBox("Password?"), std::nullopt);

    // Three messages and three inputs are recorded; the password prompt counts as an input and is
    // marked as masked.
    ASSERT_EQ(recorder.messages.size(), 3);
    EXPECT_EQ(recorder.texts(), QStringList({"Delete it?", "Again?", "Done."}));
    // Without a title argument a box gets the program's default title; the explicit title in the
    // second call replaces it.
    EXPECT_EQ(recorder.messages[0].title, QString("Brevantix"));
    EXPECT_EQ(recorder.messages[0].icon, BoxIcon::Question);
    EXPECT_EQ(recorder.messages[1].title, QString("Other"));
    EXPECT_EQ(recorder.messages[1].buttons, BoxButtons::YesNoCancel);
    ASSERT_EQ(recorder.inputs.size(), 3);
    EXPECT_FALSE(recorder.inputs[0].masked);
    EXPECT_TRUE(recorder.inputs[2].masked);
    setBoxService(previous);
}

// buttonResult maps a 1-based position onto the buttons of a set: position 3 of Yes/No/Cancel is
// Cancel, and position 1 of Abort/Retry/Ignore is Abort. The positions outside a set tried here
// give its first button: 3 on a lone OK gives OK, and 0 on Retry/Cancel gives Retry.
TEST(Boxes, ButtonResultsFollowTheButtonOrder) {
    EXPECT_EQ(buttonResult(BoxButtons::YesNoCancel, 3), BoxResult::Cancel);
    EXPECT_EQ(buttonResult(BoxButtons::AbortRetryIgnore, 1), BoxResult::Abort);
    EXPECT_EQ(buttonResult(BoxButtons::OK, 3), BoxResult::OK);
    EXPECT_EQ(buttonResult(BoxButtons::RetryCancel, 0), BoxResult::Retry);
}

// The fixed clock starts at 23:59:30, so advancing 60 seconds crosses into the next day at
// 00:00:30, which leaves 30 seconds since midnight.
TEST(Clock, TestsSetTheTime) {
    FixedClock fixed(QDateTime(QDate(2026, 12, 14), QTime(23, 59, 30)));
    Clock* previous = setClock(&fixed);
    EXPECT_EQ(today(), QDate(2026, 12, 14));
    fixed.advanceSeconds(60);
    EXPECT_EQ(today(), QDate(2026, 12, 15));
    EXPECT_DOUBLE_EQ(secondsSinceMidnight(), 30.0);
    setClock(previous);
    // With the previous clock back, now() must agree with the system time within two seconds.
    EXPECT_LE(qAbs(now().secsTo(QDateTime::currentDateTime())), 2);
}

// Seeding twice with the same value must replay the same next() and between() results. between(9,
// 3), with its bounds reversed, must still stay within 3 to 9 inclusive, and next() must stay in
// [0, 1).
TEST(RandomSource, SeededSequencesRepeatAndStayInRange) {
    random_source::seed(42);
    const double a = random_source::next();
    const qint32 b = random_source::between(3, 9);
    random_source::seed(42);
    EXPECT_EQ(random_source::next(), a);
    EXPECT_EQ(random_source::between(3, 9), b);
    for (int i = 0; i < 1000; ++i) {
        const double x = random_source::next();
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
        const qint32 n = random_source::between(9, 3);
        EXPECT_GE(n, 3);
        EXPECT_LE(n, 9);
    }
}

TEST(Environment, ProgramFolderAndLocalAddress) {
    QTemporaryDir dir;
    setProgramFolder(dir.path());
    EXPECT_EQ(programFile("debug.txt"), dir.path() + "/debug.txt");
    // An empty folder clears the setting, and programFolder() then falls back to a non-empty
    // default.
    setProgramFolder(QString());
    EXPECT_FALSE(programFolder().isEmpty());

    // A forced address holds at once, also over a looked-up one that is still kept.
    qunsetenv("BREVANTIX_LOCAL_IP");
    const QString lookedUp = localIPAddress();
    EXPECT_FALSE(lookedUp.isEmpty());
    qputenv("BREVANTIX_LOCAL_IP", "127.0.0.3");
    EXPECT_EQ(localIPAddress(), QString("127.0.0.3"));
    qunsetenv("BREVANTIX_LOCAL_IP");
    // Clearing the variable again returns the same address as the first lookup.
    EXPECT_EQ(localIPAddress(), lookedUp);
}

namespace {

// A form that registers itself with forms::add on construction and logs each refresh and close
// under its name. Closing deletes the form, so the registry must cope with an entry vanishing
// while it walks its list.
struct TestForm : QObject, Form {
    QStringList* log;
    QString name;
    TestForm(QStringList* l, QString n) : log(l), name(std::move(n)) { forms::add(this, this); }
    void formRefresh() override { log->append("refresh " + name); }
    void formClose() override {
        log->append("close " + name);
        delete this; // unloading inside its own handler
    }
};

} // namespace

// refreshAll visits forms in load order, and deleting b removes it from the registry without a
// close call. closeAll then visits the rest in reverse load order, c before a; each form deletes
// itself in its handler, and the registry ends empty.
TEST(Forms, RegistryKeepsLoadOrderAndSurvivesUnloadInsideAHandler) {
    QStringList log;
    new TestForm(&log, "a");
    auto* b = new TestForm(&log, "b");
    new TestForm(&log, "c");
    EXPECT_EQ(forms::loaded().size(), 3);
    forms::refreshAll();
    EXPECT_EQ(log, QStringList({"refresh a", "refresh b", "refresh c"}));
    delete b;
    EXPECT_EQ(forms::loaded().size(), 2);
    log.clear();
    forms::closeAll();
    EXPECT_EQ(log, QStringList({"close c", "close a"}));
    EXPECT_TRUE(forms::loaded().isEmpty());
}

// message() blocks in a modal loop, so the zero-delay timer fires inside that loop, captures the
// shown text and clicks OK to end it. A lone carriage return and a CR LF pair each become one line
// feed, so two bare returns give a blank line.
TEST(Boxes, TheWindowedBoxBreaksLinesAtCarriageReturns) {
    QtBoxService service;
    QString shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    BoxRequest request;
    request.text = "One\r\rTwo\r\nThree";
    EXPECT_EQ(service.message(request), BoxResult::OK);
    EXPECT_EQ(shown, "One\n\nTwo\nThree");
}
