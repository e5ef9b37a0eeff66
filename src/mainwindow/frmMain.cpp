#include "mainwindow/frmMain.h"

#include <QIcon>
#include <QMdiArea>

frmMain::frmMain(QWidget* parent) : QMainWindow(parent), m_mdi(new QMdiArea(this)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Brevantix - "));
    setWindowIcon(QIcon(QStringLiteral(":/icons/brevantix.png")));
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdi);
    resize(800, 600);
}
