#pragma once

#include "toolkit/widgets/formwindow.h"

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;
class QTabWidget;

// Adds and deletes this client's status-change watches. A refresh pass does not redraw it: its lists change
// only by its own Add and Delete.
class frmSetNotification : public QDialog, public FormWindow {
    Q_OBJECT
public:
    explicit frmSetNotification(QWidget* parent = nullptr);

    // Preselects the user (a name not listed leaves "<select user>") and shows the dialog modally.
    void setNotificationFor(const QString& strUser);

    // Escape is Done.
    void reject() override { formClose(); }

private:
    void fillNotificationLists();
    void cboNames_Click();
    void cmdAdd_Click();
    void cmdDelete_Click();

    QTabWidget* tbsNotification;
    QComboBox* cboNames;
    QComboBox* cboStatus;
    QPushButton* cmdAdd;
    QListWidget* lstNotifications;
};
