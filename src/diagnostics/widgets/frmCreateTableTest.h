#pragma once

#include "toolkit/widgets/formwindow.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLineEdit;

// The table creation test: creates, drops and checks the tables of a database file of the developer's choice,
// table by table. Modeless; each opening starts with the default path and no box ticked.
class frmCreateTableTest : public QDialog, public FormWindow {
    Q_OBJECT
public:
    explicit frmCreateTableTest(QWidget* parent = nullptr);
    static frmCreateTableTest* formShow(QWidget* parent);

    void cmdBrowse_Click();
    void cmdVerify_Click();
    void cmdCreate_Click();
    void cmdDrop_Click();
    void formRefresh() override {}

private:
    // Each ticked box in order: the step on its letter and the path, its answer shown; then every box cleared.
    void forEachTicked(bool (*step)(const QString&, const QString&));

    QLineEdit* txtDbPath;
    QList<QCheckBox*> m_boxes;
};
