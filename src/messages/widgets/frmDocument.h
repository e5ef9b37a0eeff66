#pragma once

#include "toolkit/widgets/formwindow.h"

#include <QWidget>

// An empty child window of the main window that nothing opens.
class frmDocument : public QWidget, public FormWindow {
    Q_OBJECT
public:
    explicit frmDocument(QWidget* parent = nullptr);
};
