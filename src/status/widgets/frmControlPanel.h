#pragma once

#include "toolkit/widgets/formwindow.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QCalendarWidget;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The control panel: sets In, Out, Do Not Disturb, a back-in or back-at time, a back-on day and the memo of the
// user chosen in its list. Someone who is no administrator acts for himself only. Each status button runs the
// status action, writes the activity-log entry and runs a refresh pass, in that order.
class frmControlPanel : public QWidget, public FormWindow {
    Q_OBJECT
    // The window-layout save reads the last recorded place by these names.
    Q_PROPERTY(qint32 lngFormTop MEMBER lngFormTop)
    Q_PROPERTY(qint32 lngFormLeft MEMBER lngFormLeft)
public:
    explicit frmControlPanel(QWidget* parent = nullptr);

    void formRefresh() override;
    // Applies the user list's selection.
    void cboCurrentUser_Click();
    // Selects a name in the user list and applies it, as a pick of the user's does.
    void selectUser(const QString& strName);
    // Reloads the memo box unless the user is typing in it.
    void setMemo();

    qint32 lngFormTop = 0;
    qint32 lngFormLeft = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void formUnload() override;

private:
    void buildControls();
    void fillUserList();
    void setStatusControlsEnabled(bool enabled);
    // The status buttons: the action for the selected user, the log entry, the main window minimised for a
    // "__" twin, then a refresh pass.
    void statusCommand(qint32 logCode, const std::function<bool(const QString&)>& action, bool minimise,
                       const QString& logText = QStringLiteral(" "));
    void cmdUpdate1_Click();
    void cmdSetDay_Click();
    void cmdResetTime_Click();

    bool bolMemoHasFocus = false;
    QComboBox* cboCurrentUser;
    QGroupBox* frmBack;
    QTabWidget* tbsBack;
    QComboBox* cboHour;
    QComboBox* cboMinute;
    QComboBox* cboAMPM;
    QCalendarWidget* calCalendar;
    QGroupBox* frmMemo;
    QLineEdit* txtMemo;
    QList<QPushButton*> m_statusButtons;
};

// The one control panel of the run while it is loaded.
extern QPointer<frmControlPanel> gfrmControlPanel;
