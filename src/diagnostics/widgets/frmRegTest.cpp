/*
 * Builds the registry test window as one grid. The left column holds seven buttons for the session
 * number, deleting the program and the startup entry, with the session box beside the Set button.
 * Below them, a nested grid holds boxes for prefix, suffix and file type, a Random File button,
 * and a path box across the full width. Only layout is set up here; formShow creates and shows a
 * new window on each call.
 */
#include "diagnostics/widgets/frmRegTest.h"

#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/twips.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Boxes are only named; their text is left empty.
QLineEdit* textBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

frmRegTest::frmRegTest(QWidget* parent) : QWidget(parent, Qt::Window), FormWindow(this) {
    setObjectName(QStringLiteral("frmRegTest"));
    setWindowTitle(QStringLiteral("Registry Testing"));
    setDeleteOnUnload(true);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(twips(180), twips(180), twips(180), twips(180));
    layout->addWidget(makeButton(this, "cmdGetSession", QStringLiteral("Get Session Number")), 0, 0);
    layout->addWidget(makeButton(this, "cmdSetSession", QStringLiteral("Set Session Number")), 1, 0);
    layout->addWidget(textBox(this, "txtSession"), 1, 1);
    layout->addWidget(makeButton(this, "cmdDeleteSession", QStringLiteral("Delete Session Number")), 2, 0);
    // The caption takes the application's name at construction.
    layout->addWidget(makeButton(this, "cmdDeleteProgram", QStringLiteral("Delete ") + QApplication::applicationName()),
                      3, 0);
    layout->addWidget(makeButton(this, "cmdAddStartup", QStringLiteral("Add to startup")), 4, 0);
    layout->addWidget(makeButton(this, "cmdDeleteStartup", QStringLiteral("Delete from startup")), 5, 0);
    layout->addWidget(makeButton(this, "cmdIsStartup", QStringLiteral("Is in startup?")), 6, 0);
    auto* files = new QGridLayout;
    files->addWidget(makeLabel(this, "lblPrefix", QStringLiteral("Prefix")), 0, 0);
    files->addWidget(makeLabel(this, "lblSuffix", QStringLiteral("Suffix")), 0, 1);
    files->addWidget(makeLabel(this, "lblFileType", QStringLiteral("File Type")), 0, 2);
    files->addWidget(textBox(this, "txtPrefix"), 1, 0);
    files->addWidget(textBox(this, "txtSuffix"), 1, 1);
    files->addWidget(textBox(this, "txtFileType"), 1, 2);
    files->addWidget(makeButton(this, "cmdRandomFile", QStringLiteral("Random File")), 1, 3);
    files->addWidget(makeLabel(this, "lblPath", QStringLiteral("Path")), 2, 0);
    // The path box spans all four columns of the nested grid.
    files->addWidget(textBox(this, "txtPath"), 3, 0, 1, 4);
    // The nested grid sits in row 7 and spans both columns of the outer grid.
    layout->addLayout(files, 7, 0, 1, 2);
    // The stretching empty row keeps all controls at the top when the window grows taller.
    layout->setRowStretch(8, 1);
    loadForm();
}

frmRegTest* frmRegTest::formShow(QWidget* parent) {
    auto* window = new frmRegTest(parent);
    window->show();
    return window;
}
