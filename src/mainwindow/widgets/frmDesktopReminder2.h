#pragma once

#include "toolkit/widgets/formwindow.h"

#include <QWidget>

// An empty window on the desktop without a title bar that shows its title bar while the pointer moves over a band
// at its top, and hides it again at the pointer's next movement inside the window.
//
// Its border styles are the toolkit's numbers: 0 none, 1 fixed single, 2 sizable, 3 fixed dialog, 4 fixed tool
// window, 5 sizable tool window; another number is stored and changes nothing. The window keeps the two style
// words of the desktop's window manager (the normal and the extended one) that the styles switch, and its frame
// follows them.
class frmDesktopReminder2 : public QWidget, public FormWindow {
    Q_OBJECT
public:
    explicit frmDesktopReminder2(QWidget* parent = nullptr);

    void formRefresh() override {}

    int runtimeFormBorderStyle() const { return m_borderStyle; }
    // Nothing for the number it holds; otherwise the style bits of 0 to 5, a redraw, and the number stored.
    void setRuntimeFormBorderStyle(int style);

    // Whether every bit of the value is on in its word: the extended word for the extended-style values, the
    // normal word for the others.
    bool windowStyle(quint32 bits) const;
    void setWindowStyle(quint32 bits, bool on);

    // The height of the band at the top that shows the title bar, in pixels.
    int topBand() const { return m_topBand; }
    // How many times the frame was redrawn for a style change.
    int redraws() const { return m_redraws; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The frame as the style words give it.
    void applyFrame();

    quint32 m_style = 0;
    quint32 m_exStyle = 0;
    int m_borderStyle = 2;
    int m_topBand = 0;
    int m_redraws = 0;
};
