/*
 * Runs the single bulletin board viewer: a read-only box showing one post, a Post button, play and
 * pause, and arrows around a "Msg: n of m" label. Posts come from postsForCurrentUser into the
 * PostRotation m_rotation; refreshes, the timer and the arrows move or reload it and then call
 * showCurrentPost to redraw. g_viewer records the viewer so that formShow and instance find a
 * loaded one instead of making another. formUnload stops the timer, clears the menu's check mark
 * and releases the frame.
 */
#include "bulletin/widgets/frmBulletinBoard.h"

#include "bulletin/currentposts.h"
#include "bulletin/postrights.h"
#include "bulletin/viewerplace.h"
#include "bulletin/widgets/frmBulletinBoardAddEdit.h"
#include "bulletin/widgets/mdichild.h"
#include "dictionary/fields.h"
#include "session/classDBAdmin.h"
#include "session/mainmenus.h"
#include "toolkit/widgets/areacorner.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/multilinetextbox.h"
#include "toolkit/widgets/twips.h"
#include "util/trap.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// QPointer becomes null once the viewer is destroyed; instance also requires isLoaded.
QPointer<frmBulletinBoard> g_viewer;

// cmdPlayPause reads Pause while the timer runs and Play while it is stopped; & marks the access
// key.
const QString kPause = QStringLiteral("P&ause");
const QString kPlay = QStringLiteral("Pl&ay");
// The room a post's text may take: message, subject, creation time and a "Last, First" name, and the captions.
constexpr int kCaptionsRoom = 50;
// The viewer's distance from the right and bottom edges of the MDI area.
constexpr int kPlaceMarginTwips = 200;

// Converts pixels to twips at 1440 per logical inch: 96 pixels at 96 dpi give 1440. The 64-bit
// product keeps large values from overflowing, and qMax keeps a zero dpi from dividing by zero.
qint32 pixelsToTwips(const QWidget* widget, int pixels) {
    return qint32(qint64(pixels) * 1440 / qMax(1, widget->logicalDpiY()));
}

} // namespace

// The controls and the timer are parented to the viewer, so Qt deletes them with it.
frmBulletinBoard::frmBulletinBoard(QWidget* parent)
    : QWidget(parent), FormWindow(this), txtMessage(new MultiLineTextBox(this)),
      cmdPost(makeButton(this, "cmdPost", QStringLiteral("&Post"))),
      cmdPlayPause(makeButton(this, "cmdPlayPause", kPause)), lblMessage(makeLabel(this, "lblMessage", QString())),
      cmdLeft(makeButton(this, "cmdLeft", QStringLiteral("<<"))),
      cmdRight(makeButton(this, "cmdRight", QStringLiteral(">>"))), tmrBBS(new QTimer(this)) {
    setObjectName(QStringLiteral("frmBulletinBoard"));
    setWindowTitle(QStringLiteral("Bulletin Board"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/brevantix.png")));
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMessage->setMinimumSize(twipsSize(4155, 2055));
    // The limit adds the longest stored message, subject, creation time and name (fieldE9) to the
    // room for the captions.
    txtMessage->setMaxLength(fieldB7.lngMaxLengthField + fieldB8.lngMaxLengthField + fieldB4.lngMaxLengthField +
                             fieldE9.lngMaxLengthField + kCaptionsRoom);
    tmrBBS->setObjectName(QStringLiteral("tmrBBS"));

    auto* pctButtons = new QWidget(this);
    pctButtons->setObjectName(QStringLiteral("pctButtons"));
    auto* strip = new QHBoxLayout(pctButtons);
    strip->setContentsMargins(twips(60), 0, twips(60), 0);
    strip->setSpacing(twips(45));
    for (QPushButton* button : {cmdPost, cmdPlayPause}) {
        button->setMinimumSize(twipsSize(675, 315));
        strip->addWidget(button);
    }
    lblMessage->setMinimumWidth(twips(1275));
    lblMessage->setAlignment(Qt::AlignCenter);
    strip->addWidget(lblMessage, 1);
    for (QPushButton* button : {cmdLeft, cmdRight}) {
        button->setMinimumSize(twipsSize(615, 315));
        strip->addWidget(button);
    }
    setDefaultButton(this, cmdRight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, twips(60));
    layout->setSpacing(twips(45));
    // SetFixedSize makes the viewer take its layout's size hint and keeps it from being resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(txtMessage);
    layout->addWidget(pctButtons);

    connect(cmdPost, &QPushButton::clicked, this, &frmBulletinBoard::cmdPost_Click);
    connect(cmdPlayPause, &QPushButton::clicked, this, &frmBulletinBoard::cmdPlayPause_Click);
    connect(cmdLeft, &QPushButton::clicked, this, &frmBulletinBoard::cmdLeft_Click);
    connect(cmdRight, &QPushButton::clicked, this, &frmBulletinBoard::cmdRight_Click);
    connect(tmrBBS, &QTimer::timeout, this, &frmBulletinBoard::tmrBBS_Timer);

    // The viewer registers and loads, reads its posts and takes the interval before the timer
    // starts, so the first countdown already uses the setting; only then does it draw.
    g_viewer = this;
    loadForm();
    reBind();
    takeScrollInterval();
    restartScrollTimer();
    showCurrentPost();
}

frmBulletinBoard* frmBulletinBoard::formShow(QMdiArea* mdiArea) {
    return trapped("frmBulletinBoard::formShow", static_cast<frmBulletinBoard*>(nullptr), [&] {
        // formShow never opens a second viewer while instance finds a loaded one.
        if (frmBulletinBoard* open = instance()) {
            bringForward(open);
            return open;
        }
        auto* viewer = new frmBulletinBoard;
        viewer->setDeleteOnUnload(true);
        QMdiSubWindow* sub = addToMdiArea(viewer, mdiArea, false);
        // The corner is worked out from the MDI area and the subwindow frame, with the 200-twip
        // margin converted to pixels.
        placeAtCorner(sub, [](const QSize& area, const QSize& frame) {
            return viewerPlace(area, frame, twips(kPlaceMarginTwips));
        });
        sub->show();
        return viewer;
    });
}

// nullptr when no viewer was made, it was destroyed, or it is no longer loaded.
frmBulletinBoard* frmBulletinBoard::instance() {
    return g_viewer && g_viewer->isLoaded() ? g_viewer.data() : nullptr;
}

void frmBulletinBoard::reBind() {
    trapped("frmBulletinBoard::reBind", [&] {
        // The Post button follows the rights on every rebind, so a change of setting or level
        // shows at the next refresh.
        cmdPost->setEnabled(mayPostBulletin());
        // A failed read keeps the previous list and current post; a board that is off gives an
        // empty list.
        if (auto posts = postsForCurrentUser())
            m_rotation.rebind(std::move(*posts));
    });
}

void frmBulletinBoard::formRefresh() {
    trapped("frmBulletinBoard::formRefresh", [&] {
        // A board switched off closes the viewer at the next refresh pass.
        if (!gobjDBAdmin.mbBBS) {
            formClose();
            return;
        }
        // The interval is taken even while minimized, so a changed setting reaches the running
        // timer.
        takeScrollInterval();
        const QWidget* frame = frameOf(this);
        // A minimized viewer skips the reload, the redraw and the stored position.
        if (frame->isMinimized())
            return;
        reBind();
        showCurrentPost();
        // The frame's position is stored in twips, converted with this widget's dpi.
        lngFormTop = pixelsToTwips(this, frame->y());
        lngFormLeft = pixelsToTwips(this, frame->x());
    });
}

void frmBulletinBoard::formUnload() {
    // Stopping first keeps ticks from advancing the rotation after the viewer is unloaded.
    tmrBBS->stop();
    // The menu item's check mark shows that the viewer is open.
    checkMenuItem(QStringLiteral("mnuBulletinBoard"), false);
    releaseFrame(this);
}

void frmBulletinBoard::showCurrentPost() {
    trapped("frmBulletinBoard::showCurrentPost", [&] {
        // show makes the first post current when none is, so a rebind that lost the current post
        // starts again at post 1.
        const BulletinPost* post = m_rotation.show();
        // The box shows lines; stored texts break them with CR LF.
        txtMessage->setText(post ? postText(*post).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                 : QStringLiteral("No messages posted."));
        // The number is 0 only when the list is empty, since show has just made a post current:
        // "Msg: 0 of 0".
        lblMessage->setText(QStringLiteral("Msg: %1 of %2").arg(m_rotation.number()).arg(m_rotation.count()));
    });
}

void frmBulletinBoard::restartScrollTimer() {
    tmrBBS->stop();
    tmrBBS->start();
}

// A setting of 0 gives 1000 ms, 5 gives 5000 ms and 90 gives 60000 ms.
void frmBulletinBoard::takeScrollInterval() {
    // The setting holds 1 to 60 seconds; a value beyond them never makes the timer spin or stall.
    const int interval = qBound(1, gobjDBAdmin.lngBBSScroll, 60) * 1000;
    // A pass that leaves the interval as it was does not restart the countdown, so passes more frequent than the
    // rotation never hold it up.
    if (tmrBBS->interval() != interval)
        tmrBBS->setInterval(interval);
}

void frmBulletinBoard::cmdPost_Click() {
    // The editor asks for the posting right itself.
    frmBulletinBoardAddEdit::formOpenAdd(window());
}

void frmBulletinBoard::cmdPlayPause_Click() {
    // A paused viewer stays paused through refreshes, since formRefresh only sets the interval and
    // never starts the timer.
    if (tmrBBS->isActive()) {
        tmrBBS->stop();
        cmdPlayPause->setText(kPlay);
    } else {
        tmrBBS->start();
        cmdPlayPause->setText(kPause);
    }
}

void frmBulletinBoard::cmdLeft_Click() {
    // With posts but none current, previous picks the last one.
    if (m_rotation.count() == 0)
        return;
    m_rotation.previous();
    showCurrentPost();
}

void frmBulletinBoard::cmdRight_Click() {
    // PostRotation::next does nothing while no post is current, so the click does not redraw in
    // that case either.
    if (m_rotation.count() == 0 || m_rotation.number() == 0)
        return;
    m_rotation.next();
    showCurrentPost();
}

// With one post or none a tick does nothing; with more, each tick acts as the >> button.
void frmBulletinBoard::tmrBBS_Timer() {
    if (m_rotation.count() > 1)
        cmdRight_Click();
}
