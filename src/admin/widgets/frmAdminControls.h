#pragma once

#include "admin/systemcontrols.h"
#include "toolkit/widgets/formwindow.h"

#include <QDialog>
#include <QHash>
#include <QSet>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "System Controls": the database-wide settings on six pages, built from the rows of the settings table. Edits
// wait in the controls, each marking its column, until Apply or OK writes the marked columns. Modal; for full
// administrators only.
class frmAdminControls : public QDialog, public FormWindow {
    Q_OBJECT
public:
    explicit frmAdminControls(QWidget* parent = nullptr);

    // Shows the window modally over the owner; shows nothing to anybody but a full administrator.
    static void systemControls(QWidget* owner = nullptr);

    // Refills the approval group list with the global groups and selects the stored group.
    void reBind();
    // Refresh passes leave the controls as they are.
    void formRefresh() override {}
    // Escape: as Cancel.
    void reject() override;

    // 6 saved, 7 nothing to save or answered No, 2 cancelled or failed.
    int saveSettingsChanges(bool bolAsk);
    // The stored settings shown again, nothing marked.
    void reloadSettings();

    // The columns marked for the next save (column codes).
    const QSet<QString>& markedColumns() const { return m_marked; }

private:
    QWidget* buildPage(int tab);
    QWidget* buildInfoPage();
    QWidget* buildControl(const SettingRow& row, QWidget* page);
    void placeRow(const SettingRow& row, QWidget* page, QGridLayout* grid);
    QWidget* named(const QString& name) const;
    void showStoredValue(const SettingRow& row);
    QString shownValue(const SettingRow& row) const;
    SettingsEntries entries() const;
    void changed(const SettingRow& row);
    void parentClicked(const QString& control);
    void showDatabaseInfo();

    void cmdOK_Click();
    void cmdAutoClear_Click();
    void cmdClearDBPassword_Click();
    void cmdSetDBPassword_Click();

    QTabWidget* tbsAdminControls;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdApply;
    QPushButton* cmdReset;
    QHash<QString, QWidget*> m_controls;
    QHash<QString, QLineEdit*> m_info;
    QSet<QString> m_marked;
};
