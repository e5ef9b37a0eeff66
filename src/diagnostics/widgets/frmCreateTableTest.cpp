/*
 * Creates and drops test tables in a database file, one letter at a time. The path starts as
 * blank.mdb in the program folder; Browse replaces it with a chosen save path, and Verify answers
 * True or False from validateDatabaseFile. There is one checkbox per letter from tableTestLetters,
 * seven to a column. Create and Drop both go through forEachTicked, which runs createTable or
 * dropTable for each ticked letter, shows one box per letter and then unticks every box. Drop
 * first asks dropRefusal and stops with its text when it objects.
 */
#include "diagnostics/widgets/frmCreateTableTest.h"

#include "db/filecheck.h"
#include "db/schema.h"
#include "db/tableremoval.h"
#include "diagnostics/tabletest.h"
#include "platform/boxes.h"
#include "platform/environment.h"
#include "platform/filechooser.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/rainbow.h"
#include "toolkit/widgets/twips.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kRowsPerColumn = 7;
// tableTestLetters must give at most 14 letters, because each box takes its object name from this
// table by index.
const char* const kBoxNames[] = {"chkA", "chkB", "chkC", "chkD", "chkE", "chkF", "chkG",
                                 "chkH", "chkI", "chkJ", "chkK", "chkL", "chkM", "chkN"};

// Results are shown as the words True and False.
QString answer(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

frmCreateTableTest::frmCreateTableTest(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      FormWindow(this), txtDbPath(new QLineEdit(this)) {
    setObjectName(QStringLiteral("frmCreateTableTest"));
    setWindowTitle(QStringLiteral("Create Table"));
    setWindowIcon(QIcon(rainbowPicture()));
    setDeleteOnUnload(true);
    txtDbPath->setObjectName(QStringLiteral("txtDbPath"));
    txtDbPath->setText(QDir(programFolder()).filePath(QStringLiteral("blank.mdb")));
    txtDbPath->setMinimumWidth(twips(4200));

    QPushButton* verify = makeButton(this, "cmdVerify", QStringLiteral("Verify"));
    QPushButton* browse = makeButton(this, "cmdBrowse", QStringLiteral("Browse"));
    auto* pathButtons = new QHBoxLayout;
    pathButtons->addStretch();
    pathButtons->addWidget(verify);
    pathButtons->addWidget(browse);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("linSeparator"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* grid = new QGridLayout;
    const QStringList letters = tableTestLetters();
    for (int i = 0; i < letters.size(); ++i) {
        auto* box = new QCheckBox(letters[i], this);
        box->setObjectName(QString::fromLatin1(kBoxNames[i]));
        // Boxes fill down each column: letter 9 goes to row 2 of column 1.
        grid->addWidget(box, i % kRowsPerColumn, i / kRowsPerColumn);
        m_boxes << box;
    }
    QPushButton* cancel = makeButton(this, "cmdCancel", QStringLiteral("Cancel"));
    QPushButton* drop = makeButton(this, "cmdDrop", QStringLiteral("Drop"));
    QPushButton* create = makeButton(this, "cmdCreate", QStringLiteral("Create"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cancel, drop, create}) {
        button->setMinimumSize(twipsSize(1095, 375));
        // None of the action buttons is auto-default, so Return does not fire Create or Drop on
        // its own.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(180), twips(180), twips(180), twips(180));
    layout->addWidget(txtDbPath);
    layout->addLayout(pathButtons);
    layout->addWidget(line);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The dialog is frozen at the size its contents need.
    adjustSize();
    setFixedSize(size());

    connect(browse, &QPushButton::clicked, this, &frmCreateTableTest::cmdBrowse_Click);
    connect(verify, &QPushButton::clicked, this, &frmCreateTableTest::cmdVerify_Click);
    connect(create, &QPushButton::clicked, this, &frmCreateTableTest::cmdCreate_Click);
    connect(drop, &QPushButton::clicked, this, &frmCreateTableTest::cmdDrop_Click);
    // Cancel unloads the window, and setDeleteOnUnload means the window is then deleted.
    connect(cancel, &QPushButton::clicked, this, [this] { unloadForm(); });
    loadForm();
}

frmCreateTableTest* frmCreateTableTest::formShow(QWidget* parent) {
    auto* window = new frmCreateTableTest(parent);
    window->show();
    return window;
}

void frmCreateTableTest::cmdBrowse_Click() {
    FileDialogRequest request;
    request.initialFolder = programFolder();
    request.title = QStringLiteral("Select database location...");
    const std::optional<QString> chosen = fileChooser().saveFile(request);
    // Cancelling the chooser, or choosing an empty name, keeps the current path.
    if (chosen && !chosen->isEmpty())
        txtDbPath->setText(*chosen);
}

void frmCreateTableTest::cmdVerify_Click() {
    // An empty path is refused before validateDatabaseFile is ever called.
    if (txtDbPath->text().isEmpty()) {
        msgBox(QStringLiteral("Please enter a database to test."), BoxButtons::OK, BoxIcon::Exclamation);
        return;
    }
    msgBox(answer(validateDatabaseFile(txtDbPath->text())));
}

void frmCreateTableTest::forEachTicked(bool (*step)(const QString&, const QString&)) {
    // Each message box runs its own event loop, during which the window can be closed. When that
    // happens the loop stops without touching the boxes.
    const QPointer<frmCreateTableTest> self(this);
    for (QCheckBox* box : m_boxes) {
        if (!box->isChecked())
            continue;
        // Each step gets the box's letter and the current path, and the path is read again for
        // every letter.
        const bool result = step(box->text(), txtDbPath->text());
        msgBox(box->text() + QStringLiteral(": ") + answer(result));
        if (!self)
            return;
    }
    // Boxes are cleared only after every ticked letter has been handled, and only if the window
    // still exists.
    for (QCheckBox* box : m_boxes)
        box->setChecked(false);
}

void frmCreateTableTest::cmdCreate_Click() {
    forEachTicked(&createTable);
}

void frmCreateTableTest::cmdDrop_Click() {
    // A refusal stops Drop before any table is touched and leaves the ticks in place.
    if (const std::optional<QString> refused = dropRefusal(txtDbPath->text())) {
        msgBox(*refused, BoxButtons::OK, BoxIcon::Exclamation);
        return;
    }
    forEachTicked(&dropTable);
}
