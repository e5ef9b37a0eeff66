#pragma once

class QHBoxLayout;
class QPushButton;
class QWidget;

// The "&OK" (default) and "&Cancel" buttons of an administration dialog, right-aligned in one row.
struct DoneCancelRow {
    QPushButton* cmdDone;
    QPushButton* cmdCancel;
    QHBoxLayout* row;
};
DoneCancelRow makeDoneCancelRow(QWidget* dialog);
