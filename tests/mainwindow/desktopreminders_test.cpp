/*
 * Tests two borderless reminder windows. The first gets a frame and the Tool window type for good
 * on its first click, and any click restarts its 3-second timer. The second switches its border
 * style between 0 and 2 as the pointer moves, and it keeps its style bits in words that the tests
 * query with masks. After formClose, posted deferred deletes are flushed and a QPointer confirms
 * that the window is gone.
 */
#include "mainwindow/refreshpass.h"
#include "mainwindow/widgets/frmDesktopReminder.h"
#include "mainwindow/widgets/frmDesktopReminder2.h"
#include "platform/forms.h"
#include "support/textfit.h"
#include "toolkit/widgets/twips.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The move carries no buttons, and sendEvent delivers it before returning, so a check can follow
// at once.
void moveTo(QWidget* window, int y) {
    QMouseEvent move(QEvent::MouseMove, QPointF(10, y), window->mapToGlobal(QPointF(10, y)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
}

} // namespace

TEST(DesktopReminder, AClickGivesTheNoteAFrameForGoodAndRestartsItsCount) {
    // A QPointer turns null when the widget is deleted, and the closing check depends on that.
    QPointer<frmDesktopReminder> note = new frmDesktopReminder;
    note->show();
    EXPECT_TRUE(note->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(note->txtReminder->toPlainText(), "Text1");
    EXPECT_EQ(note->txtReminder->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(note->size(), twipsSize(2000, 2000));
    // The text box sits 10 twips in from the top-left corner and is 160 twips smaller than the
    // window each way.
    EXPECT_EQ(note->txtReminder->geometry(),
              QRect(twips(10), twips(10), note->width() - twips(160), note->height() - twips(160)));
    EXPECT_FALSE(note->tmrFiveCount->isActive());
    EXPECT_TRUE(textsFit(note));

    // Clicks reach a QPlainTextEdit through its viewport, so the click is aimed there.
    QTest::mouseClick(note->txtReminder->viewport(), Qt::LeftButton);
    EXPECT_FALSE(note->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(note->windowType(), Qt::Tool);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->tmrFiveCount->isActive());
    EXPECT_EQ(note->tmrFiveCount->interval(), 3000);

    const Qt::WindowFlags framed = note->windowFlags();
    // The timer is stopped first, so it is running again only if the second click restarted it.
    note->tmrFiveCount->stop();
    QTest::mouseClick(note, Qt::RightButton);
    EXPECT_EQ(note->windowFlags(), framed) << "a second click leaves the frame";
    EXPECT_TRUE(note->tmrFiveCount->isActive());

    // The 160-twip inset must still hold after a resize.
    note->resize(twipsSize(3000, 2500));
    EXPECT_EQ(note->txtReminder->width(), note->width() - twips(160));
    note->formClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(note.isNull());
}

TEST(DesktopReminder, TheHoverWindowShowsItsTitleBarOverTheTopBandUntilThePointerMovesOn) {
    QPointer<frmDesktopReminder2> hover = new frmDesktopReminder2;
    hover->show();
    EXPECT_EQ(hover->windowTitle(), "Form1");
    EXPECT_EQ(hover->runtimeFormBorderStyle(), 0);
    EXPECT_TRUE(hover->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_GT(hover->topBand(), 1);
    EXPECT_TRUE(textsFit(hover));

    // A move one pixel inside the top band shows the frame, as style 2.
    moveTo(hover, hover->topBand() - 1);
    EXPECT_EQ(hover->runtimeFormBorderStyle(), 2);
    EXPECT_FALSE(hover->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(hover->isVisible());
    moveTo(hover, 0);
    EXPECT_EQ(hover->runtimeFormBorderStyle(), 0) << "any next movement hides it, band included";
    // A move below the band keeps style 0.
    moveTo(hover, hover->topBand() + 5);
    EXPECT_EQ(hover->runtimeFormBorderStyle(), 0);

    // The same number neither changes nor redraws; an unknown one redraws and is stored.
    const int redraws = hover->redraws();
    hover->setRuntimeFormBorderStyle(0);
    EXPECT_EQ(hover->redraws(), redraws);
    hover->setRuntimeFormBorderStyle(7);
    EXPECT_EQ(hover->runtimeFormBorderStyle(), 7);
    EXPECT_EQ(hover->redraws(), redraws + 1);
    EXPECT_FALSE(hover->windowStyle(0xC00000));
    // Any move below the band also resets an unknown style back to 0.
    moveTo(hover, hover->topBand() + 5);
    EXPECT_EQ(hover->runtimeFormBorderStyle(), 0);

    // Both windows answer the window contract, so a refresh pass runs past them.
    formRefreshAll(false);
    hover->formClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(hover.isNull());
}

TEST(DesktopReminder, StyleBitsGoToTheWordTheirValueNames) {
    frmDesktopReminder2* hover = new frmDesktopReminder2;
    // The mask query is true only when every bit of the mask is set, so setting one of its two
    // bits still reads false.
    hover->setWindowStyle(0x800000, true);
    EXPECT_FALSE(hover->windowStyle(0xC00000)) << "both bits of the caption";
    hover->setWindowStyle(0x400000, true);
    EXPECT_TRUE(hover->windowStyle(0xC00000));
    // Clearing with a mask of two bits clears both of them.
    hover->setWindowStyle(0xC00000, false);
    EXPECT_FALSE(hover->windowStyle(0x800000));
    EXPECT_FALSE(hover->windowStyle(0x400000));

    // Each border style sets its own style bits: 2 sets 0x10000, 3 sets 0x1, and 5 sets 0x80 while
    // clearing 0x1.
    hover->setRuntimeFormBorderStyle(2);
    EXPECT_TRUE(hover->windowStyle(0x10000)) << "the extended word's control-parent bit";
    hover->setRuntimeFormBorderStyle(3);
    EXPECT_TRUE(hover->windowStyle(0x1));
    hover->setRuntimeFormBorderStyle(5);
    EXPECT_TRUE(hover->windowStyle(0x80));
    EXPECT_FALSE(hover->windowStyle(0x1));
    EXPECT_TRUE(hover->windowStyle(0));
    // An empty mask changes no bit.
    hover->setWindowStyle(0, false);
    EXPECT_TRUE(hover->windowStyle(0x80));
    // This window is never shown or closed, so it is deleted directly.
    delete hover;
}
