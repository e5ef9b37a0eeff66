#pragma once

#include "diagnostics/testactions.h"
#include "diagnostics/testmodule.h"
#include "toolkit/widgets/formwindow.h"

#include <QDialog>
#include <QList>
#include <memory>

class QCheckBox;
class QLineEdit;

// The Test Module window: the settings of a random load test and its Start and Stop. One instance at a time,
// modeless; its engine and timers go with it, so unloading it ends a running test.
class frmTestModule : public QDialog, public FormWindow {
    Q_OBJECT
public:
    // The actions the engine runs: the program's own unless given (not owned).
    explicit frmTestModule(TestModuleActions* actions = nullptr, QWidget* parent = nullptr);

    // The loaded instance, or nullptr.
    static frmTestModule* instance();
    // The instance, loaded afresh when there is none.
    static frmTestModule* load(QWidget* parent = nullptr);

    void cmdStart_Click();
    // Stops the timers and shows the window; the same whether a test runs or not.
    void cmdStop_Click();
    void formRefresh() override {}

    TestModule& engine() { return *m_engine; }

private:
    void showModeless();

    std::unique_ptr<StandardTestActions> m_ownActions;
    TestModule* m_engine;
    QLineEdit* txtCommandFrequency;
    QLineEdit* txtTestDuration;
    QList<QCheckBox*> chkAction;
};
