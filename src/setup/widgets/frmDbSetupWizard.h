#pragma once

#include "toolkit/widgets/formwindow.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The database setup wizard: four steps (location, name, features, finished), then Finish creates the new
// shared database file. Modal; it reports nothing about the outcome, its callers do.
class frmDbSetupWizard : public QDialog, public FormWindow {
    Q_OBJECT
public:
    explicit frmDbSetupWizard(QWidget* parent = nullptr);

    // Shows a freshly loaded wizard modally; the full path of the created file, or "" when the user cancelled
    // or the creation failed.
    static QString dbSetupWizard();

    // The created file's path once Finish succeeded; "" before and after anything else.
    QString resultPath() const { return m_strResultPath; }
    qint32 currentStep() const { return m_intStep; }

    // Esc and the close box cancel.
    void reject() override;

private:
    QWidget* makePage(const QString& name, const QString& title);
    void showStep();

    void cmdBrowse_Click();
    void cmdNext_Click();
    void cmdBack_Click();
    void cmdFinish_Click();
    void cmdCancel_Click();

    qint32 m_intStep = 1;
    QString m_strResultPath;
    QList<QWidget*> m_pages;
    QLineEdit* txtDbPath = nullptr;
    QLineEdit* txtDBName = nullptr;
    QCheckBox* chkNotes = nullptr;
    QCheckBox* chkPhoneMessages = nullptr;
    QCheckBox* chkVacationSystem = nullptr;
    QCheckBox* chkBulletinBoard = nullptr;
    QCheckBox* chkChat = nullptr;
    QCheckBox* chkResourceTracking = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdFinish = nullptr;
};
