/*
 * One frameless window serves as both the start-up splash and the About box, and m_splashMode
 * tells which is showing. displaySplash and displayAbout each stop both timers, show and raise the
 * window, fill the labels from the version and the database administration settings, and set the
 * status line. The splash then starts a single-shot close timer and a repeating status timer; the
 * status timer turns "Loading..." into "Online" once the database connection is open. In splash
 * mode formClose does nothing, so a showing splash stays up until its timer closes it. formUnload
 * stops the timers and leaves splash mode, and the destructor clears gfrmSplash when it still
 * points here.
 */
#include "startup/widgets/frmSplash.h"

#include "db/globalrecordsets.h"
#include "dictionary/fields.h"
#include "dictionary/programversion.h"
#include "platform/boxes.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "toolkit/widgets/colours.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/rainbow.h"
#include "toolkit/widgets/twips.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

// Created by startProgram and deleted by endProgram; the destructor sets it back to null.
frmSplash* gfrmSplash = nullptr;

namespace {

// The status check runs four times a second.
constexpr int kStatusPeriodMs = 250;

const QColor kLoadingColour = bgrColour(0x800000);
const QColor kOnlineColour = bgrColour(0x8000);
const QColor kOfflineColour = bgrColour(0xC0);

// A local overload that calls the four-argument makeLabel and then sets the font.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& where, const QFont& font) {
    QLabel* label = makeLabel(parent, name, text, where);
    label->setFont(font);
    return label;
}

QFont sansFont(qreal points, bool bold = false) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont titleFont() {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(21.75);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

bool connectionOpen() {
    // A state of zero counts as closed; any other state counts as open.
    return gcnDatabase.state() != 0;
}

} // namespace

frmSplash::frmSplash(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint), FormWindow(this) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QString());
    setFixedSize(twipsSize(7380, 4245));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    // The box frame covers the whole window, so its geometry is set only after the size is fixed.
    frame->setGeometry(0, 0, width(), height());

    m_logo = makeLabel(frame, "imgLogo", QString(), twipsRect(120, 120, 1815, 1815), font());
    m_logo->setScaledContents(true);
    // The title three times, each a pixel apart, for a raised look.
    const QRect title = twipsRect(2400, 240, 4800, 600);
    // The labels are made gray, then white, then navy. Later siblings stack on top, so the navy
    // copy at the true position is drawn uppermost.
    makeLabel(frame, "Label1", appTitle(), title.translated(2, 2), titleFont())->setStyleSheet("color: gray");
    makeLabel(frame, "Label2", appTitle(), title.translated(1, 1), titleFont())->setStyleSheet("color: white");
    makeLabel(frame, "Label3", appTitle(), title, titleFont())->setStyleSheet("color: navy");
    m_version = makeLabel(frame, "lblVersion", QString(), twipsRect(2400, 960, 4800, 360), sansFont(12));
    m_rights = makeLabel(frame, "lblCopyright", QString(), twipsRect(2400, 1380, 4800, 720), sansFont(12));
    m_rights->setWordWrap(true);
    makeLabel(frame, "Label5", QStringLiteral("Varnel"), twipsRect(2400, 2280, 4800, 420), sansFont(13.5, true));
    makeLabel(frame, "Label6", QStringLiteral("www.varnel.example"), twipsRect(2400, 2700, 4800, 240),
              sansFont(8.25, true));
    m_status = makeLabel(frame, "lblStatus", QString(), twipsRect(120, 2040, 2160, 240), sansFont(8.25, true));
    m_dbName = makeLabel(frame, "lblDBName", QString(), twipsRect(120, 2400, 4200, 240), font());
    m_dbID = makeLabel(frame, "ldlDBID", QString(), twipsRect(120, 3840, 4200, 240), font());

    m_sysInfo = new QPushButton(QStringLiteral("&System Information"), frame);
    m_sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    m_sysInfo->setGeometry(twipsRect(4320, 3180, 2880, 375));
    m_ok = new QPushButton(QStringLiteral("&OK"), frame);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setGeometry(twipsRect(4320, 3660, 2880, 375));
    // In the About view, OK is the way to close the window.
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
    connect(m_sysInfo, &QPushButton::clicked, this, &frmSplash::StartSysInfo);

    m_tmrStatus = new QTimer(this);
    m_tmrStatus->setObjectName(QStringLiteral("tmrStatus"));
    m_tmrStatus->setInterval(kStatusPeriodMs);
    connect(m_tmrStatus, &QTimer::timeout, this, &frmSplash::updateSplashStatus);
    m_tmrClose = new QTimer(this);
    m_tmrClose->setObjectName(QStringLiteral("tmrClose"));
    // Fires once per splash; displaySplash restarts it each time with a fresh interval.
    m_tmrClose->setSingleShot(true);
    connect(m_tmrClose, &QTimer::timeout, this, &QWidget::close);
}

frmSplash::~frmSplash() {
    // The global is cleared only if it still names this instance, so deleting another frmSplash
    // leaves it alone.
    if (gfrmSplash == this)
        gfrmSplash = nullptr;
}

int frmSplash::splashDelayMs() {
    // The stored duration is bounded here as well: a row that was never clamped must not keep the box up.
    const qint32 seconds = gobjDBAdmin.lngSplashScreenNumber > 0
                               ? qMin(gobjDBAdmin.lngSplashScreenNumber, fieldA61.lngMaxValue)
                               : fieldA61.varDefaultValue.toInt32().value_or(3);
    // qBound also lifts a negative default to 0, so the result is between 0 and max × 1000 ms; a
    // capped 10 gives 10000.
    return qBound(0, seconds, fieldA61.lngMaxValue) * 1000;
}

void frmSplash::displaySplash() {
    m_ok->hide();
    m_sysInfo->hide();
    m_tmrClose->stop();
    m_tmrStatus->stop();
    // With the preference off nothing is shown, but the buttons are already hidden and both timers
    // stopped.
    if (!gobjMyPreferences.mbSplash)
        return;
    // Recomputed on every call, so a changed database setting applies to the next splash.
    m_tmrClose->setInterval(splashDelayMs());
    m_tmrStatus->setInterval(kStatusPeriodMs);
    showWithoutBlocking();
    m_splashMode = true;
    fillWindow();
    showStatus(QStringLiteral("Loading..."), kLoadingColour);
    m_tmrClose->start();
    m_tmrStatus->start();
}

void frmSplash::displayAbout() {
    m_ok->show();
    m_sysInfo->show();
    // Stopping both timers is what turns a showing splash into the About view: the close timer can
    // no longer close it, and the status stays as set below.
    m_tmrClose->stop();
    m_tmrStatus->stop();
    showWithoutBlocking();
    m_splashMode = false;
    fillWindow();
    if (connectionOpen())
        showStatus(QStringLiteral("Online"), kOnlineColour);
    else
        showStatus(QStringLiteral("Offline"), kOfflineColour);
    // Paints at once instead of waiting for the event loop.
    repaint();
}

void frmSplash::StartSysInfo() {
    msgBox(QStringLiteral("System Information Is Unavailable At This Time"));
}

void frmSplash::formClose() {
    // Only the About view closes this way.
    if (!m_splashMode)
        unloadForm();
}

void frmSplash::formUnload() {
    // Without this stop, a timer still running after unload could close or update the window
    // later.
    m_tmrClose->stop();
    m_tmrStatus->stop();
    m_splashMode = false;
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
    event->ignore(); // no keys of its own: Escape does not close it
}

void frmSplash::showWithoutBlocking() {
    loadForm();
    show();
    raise();
}

void frmSplash::fillWindow() {
    m_logo->setPixmap(rainbowPicture());
    m_version->setText(QStringLiteral("Version ") + runningVersion());
    m_rights->setText(QStringLiteral("Copyright (c) Varnel. All rights reserved."));
    m_dbID->setText(gobjDBAdmin.strDatabaseID);
    m_dbName->setText(gobjDBAdmin.strDBName);
}

void frmSplash::showStatus(const QString& text, const QColor& colour) {
    m_status->setText(text);
    QPalette palette = m_status->palette();
    palette.setColor(QPalette::WindowText, colour);
    // WindowText is the palette role that colours a label's text.
    m_status->setPalette(palette);
}

void frmSplash::updateSplashStatus() {
    // During the splash the status only moves between "Loading..." and "Online". Even a connection
    // that closes again shows "Loading...", because only the About view shows "Offline".
    if (connectionOpen())
        showStatus(QStringLiteral("Online"), kOnlineColour);
    else
        showStatus(QStringLiteral("Loading..."), kLoadingColour);
}
