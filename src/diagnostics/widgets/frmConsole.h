#pragma once

#include "toolkit/widgets/formwindow.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The console: a fixed tree of sections beside an empty list, with a splitter strip between them that the user
// drags. It takes part in the window contract like every other window: a refresh leaves it as it is, a close
// unloads it.
class frmConsole : public QWidget, public FormWindow {
    Q_OBJECT
public:
    explicit frmConsole(QWidget* parent = nullptr);
    static frmConsole* formShow();

    // Lays the window out for a splitter at x pixels from its left edge, kept 1500 twips from both edges.
    void SizeControls(int x);
    void tvTreeView_NodeClick(QTreeWidgetItem* node);
    void formRefresh() override {}

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* picTitles;
    QLabel* lblTitle0;
    QLabel* lblTitle1;
    QTreeWidget* tvTreeView;
    QListWidget* lvListView;
    QWidget* imgSplitter;
    QWidget* picSplitter;
    bool m_bolMoving = false;
};
