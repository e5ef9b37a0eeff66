/*
 * A window that turns its title bar on and off as the pointer moves. It keeps two style words.
 * setRuntimeFormBorderStyle switches their bits for a border style number, applyFrame turns them
 * into window flags, and mouseMoveEvent picks style 2 or 0 from where the pointer is.
 */
#include "mainwindow/widgets/frmDesktopReminder2.h"

#include "toolkit/widgets/twips.h"

#include <QMouseEvent>
#include <QStyle>
#include <algorithm>

namespace {

constexpr quint32 kBorder = 0x800000;
constexpr quint32 kDialogFrame = 0x400000;
constexpr quint32 kCaption = kBorder | kDialogFrame;
constexpr quint32 kSystemMenu = 0x80000;
constexpr quint32 kSizingFrame = 0x40000;
constexpr quint32 kMinimiseBox = 0x20000;
constexpr quint32 kMaximiseBox = 0x10000;
constexpr quint32 kExModalFrame = 0x1;
constexpr quint32 kExToolWindow = 0x80;
constexpr quint32 kExWindowEdge = 0x100;
constexpr quint32 kExClientEdge = 0x200;
constexpr quint32 kExControlParent = 0x10000;
constexpr quint32 kExStaticEdge = 0x20000;
constexpr quint32 kExAppWindow = 0x40000;

// The values that name bits of the extended word; any other goes to the normal word.
bool isExtended(quint32 bits) {
    // Values are matched whole, not bit by bit, so a combination missing from the table, such as
    // kCaption, goes to the normal word.
    static constexpr quint32 values[] = {0x0,   0x1,   0x4,   0x8,    0x10,   0x20,   0x40,    0x80,    0x100,  0x188,
                                         0x200, 0x300, 0x400, 0x1000, 0x2000, 0x4000, 0x10000, 0x20000, 0x40000};
    return std::find(std::begin(values), std::end(values), bits) != std::end(values);
}

} // namespace

frmDesktopReminder2::frmDesktopReminder2(QWidget* parent) : QWidget(parent, Qt::Window), FormWindow(this) {
    setObjectName(QStringLiteral("frmDesktopReminder2"));
    setWindowTitle(QStringLiteral("Form1"));
    setMouseTracking(true);
    resize(twipsSize(4680, 3195));
    // As designed: a sizable window with a control menu, minimise and maximise buttons and a taskbar button.
    m_style = kCaption | kSystemMenu | kSizingFrame | kMinimiseBox | kMaximiseBox;
    m_exStyle = kExWindowEdge | kExAppWindow;
    m_topBand = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 1;
    // Holding 2 here makes the call below differ from the stored number, so it runs and takes the
    // frame off; holding 0 would return at once and keep the designed frame.
    m_borderStyle = 2;
    setRuntimeFormBorderStyle(0);
    setDeleteOnUnload(true);
    loadForm();
}

bool frmDesktopReminder2::windowStyle(quint32 bits) const {
    const quint32 word = isExtended(bits) ? m_exStyle : m_style;
    // Every bit must be on: kCaption is true only when kBorder and kDialogFrame both are.
    return (word & bits) == bits;
}

void frmDesktopReminder2::setWindowStyle(quint32 bits, bool on) {
    quint32& word = isExtended(bits) ? m_exStyle : m_style;
    word = on ? word | bits : word & ~bits;
}

void frmDesktopReminder2::setRuntimeFormBorderStyle(int style) {
    if (style == m_borderStyle)
        return;
    if (style >= 0 && style <= 5) {
        const bool framed = style != 0;
        setWindowStyle(kBorder, framed);
        setWindowStyle(kCaption, framed);
        setWindowStyle(kDialogFrame, framed);
        // Of these bits only kCaption and kExToolWindow change what applyFrame shows; the others
        // are only kept in the words.
        setWindowStyle(kExModalFrame, style == 3);
        setWindowStyle(kExToolWindow, style == 4 || style == 5);
        setWindowStyle(kExWindowEdge, framed);
        setWindowStyle(kExClientEdge, false);
        setWindowStyle(kExControlParent, framed);
        setWindowStyle(kExStaticEdge, style == 2);
        setWindowStyle(kExAppWindow, style == 1 || style == 2);
    }
    // This also runs for an out-of-range number, so the frame is redrawn and counted even though
    // no bit changed.
    applyFrame();
    m_borderStyle = style;
}

void frmDesktopReminder2::applyFrame() {
    Qt::WindowFlags flags = windowStyle(kExToolWindow) ? Qt::Tool : Qt::Window;
    if (windowStyle(kCaption))
        flags |=
            Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    else
        flags |= Qt::FramelessWindowHint;
    if (flags != windowFlags()) {
        const bool shown = isVisible();
        const QRect place = geometry();
        // setWindowFlags hides the window and may move it, so the geometry is put back and a
        // visible window is shown again.
        setWindowFlags(flags);
        setGeometry(place);
        if (shown)
            show();
    }
    update();
    ++m_redraws;
}

void frmDesktopReminder2::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    const bool inBand = event->position().y() < m_topBand;
    // Without a title bar, a move inside the top band brings style 2 back; with one, the next move
    // anywhere goes back to 0. A repeated style returns early, so moves that keep the style change
    // nothing.
    setRuntimeFormBorderStyle(m_borderStyle == 0 && inBand ? 2 : 0);
}
