#pragma once

#include "toolkit/widgets/formwindow.h"

#include <QWidget>

// The registry test window: buttons and boxes that name registry and file operations, none of which acts.
class frmRegTest : public QWidget, public FormWindow {
    Q_OBJECT
public:
    explicit frmRegTest(QWidget* parent = nullptr);
    static frmRegTest* formShow(QWidget* parent);
    void formRefresh() override {}
};
