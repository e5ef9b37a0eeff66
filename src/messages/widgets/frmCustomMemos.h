#pragma once

#include "toolkit/widgets/formwindow.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMdiArea;
class QPushButton;

// The custom memo editor: laid out to add, change and delete the current user's memos (a text, a status command
// and, for "Back at...", a time), but it stores nothing: its add, save and delete buttons do nothing and its
// list stays empty. One at a time, in the main window's MDI area.
class frmCustomMemos : public QWidget, public FormWindow {
    Q_OBJECT
public:
    explicit frmCustomMemos(QWidget* parent = nullptr);

    // Shows the one editor: a new one goes into the MDI area, an open one comes forward.
    static frmCustomMemos* formShow(QMdiArea* mdiArea);
    static frmCustomMemos* instance();

    void cmdResetFields_Click();

private:
    // The command list's time boxes enabled for "Back at...", otherwise disabled and showing "--".
    static void followCommand(QComboBox* command, QComboBox* hour, QComboBox* minute, QComboBox* ampm);
    void formUnload() override;

    QLabel* lblDefaultUser;
    QLineEdit* txtAddMemo;
    QComboBox* cboCommandList1;
    QComboBox* cboHour1;
    QComboBox* cboMinute1;
    QComboBox* cboAMPM1;
    QListWidget* lstMemoList;
    QLineEdit* txtEditMemo;
    QComboBox* cboCommandList2;
    QComboBox* cboHour2;
    QComboBox* cboMinute2;
    QComboBox* cboAMPM2;
};
