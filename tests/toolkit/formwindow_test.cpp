/*
 * Tests FormWindow's load and unload cycle through a window and a dialog that log each refresh,
 * close question and unload. Each test reads the logged order to check which hooks ran and how
 * often. The tests cover when a form is in forms::loaded(), that a user's close asks
 * formQueryUnload first while forms::closeAll does not, and that an unload inside a signal handler
 * defers deletion until posted deletes run. They also check that a refresh pass or a self-unload
 * ends a running modal exec with the expected result.
 */
#include "platform/forms.h"
#include "toolkit/widgets/formwindow.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A window that logs its unloads and close questions; made with new, it deletes itself after its unload.
template <class Base> class LoggingWindow : public Base, public FormWindow {
public:
    // The form loads at construction, so each test starts with it in forms::loaded(). own decides
    // whether an unload also deletes the window later, which the tests check by delivering
    // deferred deletes.
    LoggingWindow(QStringList* log, bool own) : FormWindow(this), m_log(log) {
        setDeleteOnUnload(own);
        loadForm();
    }
    bool allowClose = true;
    bool closeOnRefresh = false;

protected:
    void formRefresh() override {
        m_log->append("refresh");
        // With closeOnRefresh set, the window closes itself inside a forms::refreshAll pass, as
        // the modal dialog test needs.
        if (closeOnRefresh)
            formClose(); // as a window does whose feature was switched off
    }
    // Returning false vetoes a user's close, so the window stays shown and loaded.
    bool formQueryUnload() override {
        m_log->append("query");
        return allowClose;
    }
    void formUnload() override { m_log->append("unload"); }

    QStringList* m_log;
};

using Window = LoggingWindow<QWidget>;
using Dialog = LoggingWindow<QDialog>;

// Delivers every pending deleteLater without running an event loop, so a QPointer can be checked
// for null right after.
void deleteLaterObjects() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(FormWindow, AWindowUnloadingInsideItsOwnHandlerIsDeletedOnlyAfterwards) {
    QStringList log;
    QPointer<Window> window = new Window(&log, true);
    auto* close = new QPushButton("&Close", window);
    QObject::connect(close, &QPushButton::clicked, window, [&log, w = window.data()] {
        w->unloadForm();
        // A second unload of an unloaded form does nothing, so the log holds one "unload".
        w->unloadForm();
        log.append(w->isLoaded() ? "still loaded" : "unloaded"); // the window is still there to ask
        // A close after the unload logs no "query", so an unloaded form is not asked again.
        w->close();
    });
    window->show();
    EXPECT_TRUE(forms::loaded().contains(window.data()));

    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(log, QStringList({"unload", "unloaded"})) << "once, and a close after it asks nothing";
    // The window still exists until its deferred delete is delivered, even though it is hidden and
    // unloaded.
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(forms::loaded().contains(window.data()));
    deleteLaterObjects();
    EXPECT_TRUE(window.isNull());
}

TEST(FormWindow, TheUsersCloseAsksFirstAndAShownAgainWindowLoadsAgain) {
    QStringList log;
    Window window(&log, false);
    window.show();
    window.allowClose = false;
    window.close();
    EXPECT_EQ(log, QStringList({"query"}));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isLoaded());

    window.allowClose = true;
    window.close();
    EXPECT_EQ(log, QStringList({"query", "query", "unload"}));
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(forms::loaded().contains(&window));
    // An unloaded window is no longer in the loaded list, so closeAll reaches nothing and the log
    // stays at three entries.
    forms::closeAll();
    EXPECT_EQ(log.size(), 3);

    // Loading again puts the window back in the loaded list, so the next closeAll unloads it,
    // without a query.
    window.loadForm();
    window.show();
    forms::closeAll(); // the program's own unload asks nothing
    EXPECT_EQ(log, QStringList({"query", "query", "unload", "unload"}));
    EXPECT_FALSE(window.isVisible());
}

TEST(FormWindow, ARefreshPassClosesAModalDialogWhileItsExecRuns) {
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own ? "made with new" : "on the stack");
        QStringList log;
        std::optional<Dialog> onStack;
        // On the stack the dialog lives in the optional, so the same pass is checked on an object
        // the unload must not delete.
        QPointer<Dialog> dialog = own ? new Dialog(&log, true) : &onStack.emplace(&log, false);
        dialog->closeOnRefresh = true;
        // The second "refresh" in the log comes from this window, which shows that the pass goes
        // on after the dialog unloads during it.
        Window later(&log, false); // loaded after the dialog: the pass goes on to it
        // The timer fires inside exec's own event loop, so the refresh pass runs while the modal
        // dialog is open.
        QTimer::singleShot(20, [] { forms::refreshAll(); });
        EXPECT_EQ(dialog->exec(), QDialog::Rejected);
        // Trace: the dialog's refresh calls formClose, which unloads it with no "query", exec
        // returns Rejected, then the later window is refreshed.
        EXPECT_EQ(log, QStringList({"refresh", "unload", "refresh"}));
        deleteLaterObjects();
        EXPECT_EQ(dialog.isNull(), own);
        if (!own) {
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_FALSE(forms::loaded().contains(dialog.data()));
        }
    }
}

TEST(FormWindow, ADialogThatUnloadsItselfEndsItsExecWithItsResult) {
    QStringList log;
    QPointer<Dialog> dialog = new Dialog(&log, true);
    auto* ok = new QPushButton("&OK", dialog);
    // unloadForm with a result code ends the running exec and makes exec return that code.
    QObject::connect(ok, &QPushButton::clicked, dialog, [d = dialog.data()] { d->unloadForm(QDialog::Accepted); });
    QTimer::singleShot(20, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
    EXPECT_EQ(dialog->exec(), QDialog::Accepted);
    EXPECT_EQ(log, QStringList({"unload"}));
    deleteLaterObjects();
    EXPECT_TRUE(dialog.isNull());
}

} // namespace
