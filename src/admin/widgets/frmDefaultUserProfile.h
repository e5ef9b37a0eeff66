#pragma once

#include "admin/profileedits.h"
#include "toolkit/widgets/formwindow.h"

#include <QDialog>
#include <QList>
#include <QMap>

class ColumnList;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The editor of the database's default user profile, the settings every user starts from. Edits wait in the
// controls until Apply or OK stores the whole profile. Modal; for full administrators only.
class frmDefaultUserProfile : public QDialog, public FormWindow {
    Q_OBJECT
public:
    explicit frmDefaultUserProfile(QWidget* parent = nullptr);

    // Shows the editor modally over the owner; shows nothing to anybody but a full administrator.
    static void showEditor(QWidget* owner = nullptr);

    void formRefresh() override {}
    // Escape: as Cancel.
    void reject() override;

private:
    QWidget* buildGeneral();
    QWidget* buildTables();
    QWidget* buildStartup();
    QCheckBox* addCheck(QWidget* panel, int index, const char* name, const QString& caption);
    QLineEdit* addNumber(QWidget* panel, int index, const char* name, int maxLength);
    QComboBox* addFactors(QWidget* panel, int index, const char* name, QList<qint32> factors);

    void loadDefaultProfile();
    ProfileValues readControls() const;
    QString buildDefaultProfileString() const;
    int saveDefaultProfile(bool bolAsk);
    void enableApply();
    void applyEnabling();
    void cmdOK_Click();

    QMap<int, QCheckBox*> m_checks;  // by profile position
    QMap<int, QLineEdit*> m_numbers; // by profile position
    QMap<int, QComboBox*> m_factors; // by profile position
    QMap<int, qint32> m_fallbacks;   // by profile position: the unit shown for a stored unit not listed
    QComboBox* cboDUPStartupMode;
    QRadioButton* optDUPLastFirst;
    QRadioButton* optDUPFirstLast;
    QList<QWidget*> m_logSize;    // enabled with "Generate log file"
    QList<QWidget*> m_autoDelete; // enabled with the AutoDelete box
    ColumnList* m_columns;
    QTabWidget* tbsDUP;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdApply;
    QPushButton* cmdReset;
    bool mbProfileChanged = false;
};
