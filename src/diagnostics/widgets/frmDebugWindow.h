#pragma once

#include "toolkit/widgets/formwindow.h"

#include <QWidget>

class QMdiArea;
class QPlainTextEdit;

// The Net Listen window: the debug trace, live, inside the main window. One instance; it keeps the newest
// kNetListenLines lines, the older ones being in the trace file.
class frmDebugWindow : public QWidget, public FormWindow {
    Q_OBJECT
public:
    static constexpr int kNetListenLines = 5000;

    // Shows the instance, a new one with an empty text when none is open; nullptr for no area puts it on its own.
    static frmDebugWindow* formShow(QMdiArea* mdiArea);
    static frmDebugWindow* instance();
    // One trace line to the open instance; a line that comes while none is open is dropped.
    static void displayLine(const QString& strDebug);

    // Appends one line (the first stands alone) and scrolls to it, while the window is visible.
    void display(const QString& strDebug);
    QString text() const;
    void formRefresh() override {}

protected:
    void formUnload() override;

private:
    frmDebugWindow();
    QPlainTextEdit* txtListen;
};
