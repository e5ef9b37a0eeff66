#pragma once

#include "toolkit/widgets/formwindow.h"

#include <QDialog>

class QLineEdit;

// The command prompt: one command line at a time. A command carried out empties the line for the next one;
// anything else closes the prompt, as Cancel does.
class frmCommand : public QDialog, public FormWindow {
    Q_OBJECT
public:
    explicit frmCommand(QWidget* parent = nullptr);

    // Shows a new prompt modally and returns when it closes.
    static void showPrompt(QWidget* parent);

    void cmdEnter_Click();
    void formRefresh() override {}
    void reject() override;

private:
    QLineEdit* txtCommand;
};
