#include "mainwindow/frmMain.h"
#include "platform/boxes.h"
#include "platform/widgets/QtBoxService.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevantix"));
    QApplication::setOrganizationName(QStringLiteral("Varnel"));

    QtBoxService boxes;
    setBoxService(&boxes);

    frmMain window;
    window.show();
    const int rc = QApplication::exec();
    setBoxService(nullptr);
    return rc;
}
