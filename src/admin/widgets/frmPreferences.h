#pragma once

#include "admin/preferencessave.h"
#include "dictionary/classTableFields.h"
#include "toolkit/widgets/formwindow.h"

#include <QDialog>
#include <QList>
#include <utility>

class ColumnList;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The current user's preferences of this workstation and of his own row. Edits wait in the controls until
// Apply or OK saves them; the password buttons and the path unlock act at once. Modal.
class frmPreferences : public QDialog, public FormWindow {
    Q_OBJECT
public:
    explicit frmPreferences(QWidget* parent = nullptr);

    // Shows the dialog modally over the owner.
    static void showPreferences(QWidget* owner = nullptr);

    void formRefresh() override {}
    // Escape: as Cancel.
    void reject() override;

protected:
    void formUnload() override;

private:
    // A check box and the preference it shows.
    using CheckBinding = std::pair<QCheckBox*, bool classMyPreferences::*>;
    // A number box and the preference it shows.
    using NumberBinding = std::pair<QLineEdit*, qint32 classMyPreferences::*>;

    QWidget* buildGeneral();
    QWidget* buildTables();
    QWidget* buildStartup();
    QWidget* buildPaths();
    QCheckBox* addCheck(QWidget* panel, const char* name, const QString& caption, bool classMyPreferences::*property);
    QLineEdit* addNumber(QWidget* panel, const char* name, const classTableFields& field,
                         qint32 classMyPreferences::*property);
    QComboBox* addFactors(QWidget* panel, const char* name, QList<qint32> factors);
    QLineEdit* addPath(QWidget* panel, const char* name, const classTableFields& field);

    void loadPreferences();
    void fillDefaultUserList();
    void applyPathLock();
    void enableApply();
    void chkEnablePassword_Click();
    // Whether the dialog is turning the user's password option on: its box ticked while the option is off.
    bool turnsPasswordOn() const;
    void chkAutoDelete_Click();
    void browse(QLineEdit* box, const QString& filter, const QString& title, const QString& extension);
    void cmdEnablePaths_Click();
    void cmdSetPassword_Click();
    void cmdClearPassword_Click();
    int saveChanges(bool bolAsk);
    PreferenceNumbers readNumbers() const;
    void cmdOK_Click();

    QList<CheckBinding> m_checks;
    QList<NumberBinding> m_numbers;
    QComboBox* cboDefaultUser;
    QComboBox* cboAdmin;
    QLabel* lblEmailAddress;
    QLineEdit* txtEmailAddress;
    QCheckBox* chkGenerateLog;
    QCheckBox* chkAutoFormatPhone;
    QCheckBox* chkAutoDelete;
    QLineEdit* txtAutoDeleteNumber;
    QComboBox* cboAutoDeleteFactor;
    QLabel* lblAutoDeleteFrequency;
    QLineEdit* txtAutoDeleteFrequencyNumber;
    QComboBox* cboAutoDeleteFrequencyFactor;
    QLineEdit* txtIconBlinkRate;
    QRadioButton* optLastFirst;
    QRadioButton* optFirstLast;
    QLineEdit* txtTableRefresh;
    QComboBox* cboTableRefreshFactor;
    ColumnList* m_columns;
    QLineEdit* txtMaxNames;
    QLineEdit* txtMaxNamesVC;
    QLineEdit* txtMaxMessages;
    QComboBox* cboStartupMode;
    QCheckBox* chkStartWithWindows;
    QCheckBox* chkSplash;
    QCheckBox* chkStartupDBError;
    QCheckBox* chkEnablePassword;
    QPushButton* cmdSetPassword;
    QPushButton* cmdClearPassword;
    QCheckBox* chkRememberPassword;
    QPushButton* cmdEnablePaths;
    QList<QWidget*> m_iniPath; // label, box and Browse of each path
    QList<QWidget*> m_dbPath;
    QList<QWidget*> m_logPath;
    QLineEdit* txtIniPath;
    QLineEdit* txtDbPath;
    QLineEdit* txtLogFilePath;
    QLineEdit* txtMaxLogFileSize;
    QTabWidget* tbsPreferences;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdSaveChanges;
    QPushButton* cmdReset;
    PreferenceMarks m_marks;
};
