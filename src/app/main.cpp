#include "mainwindow/frmMain.h"
#include "platform/boxes.h"
#include "platform/savechooser.h"
#include "platform/widgets/QtBoxService.h"
#include "platform/widgets/QtSaveChooser.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevantix"));
    QApplication::setOrganizationName(QStringLiteral("Varnel"));

    QtBoxService boxes;
    setBoxService(&boxes);
    QtSaveChooser saveDialog;
    setSaveChooser(&saveDialog);

    frmMain window;
    window.show();
    const int rc = QApplication::exec();
    setSaveChooser(nullptr);
    setBoxService(nullptr);
    return rc;
}
