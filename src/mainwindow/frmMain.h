#pragma once

#include <QMainWindow>

class QMdiArea;

// The program's main window: an MDI frame whose caption names the program, the user and the database.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return m_mdi; }

private:
    QMdiArea* m_mdi;
};
