/*
 * Builds the four-page setup wizard from pages placed at fixed positions in twips, with Cancel,
 * Back, Next and Finish buttons below a separator line. m_intStep, counted from 1, decides which
 * page is visible and enabled and where focus goes. Next runs the current step's check before
 * advancing, and setWizardButtons sets the buttons for the new step. Finish gathers the path, the
 * name and the feature boxes into a NewDatabaseChoice, creates the file and closes the dialog,
 * keeping the path only when creation succeeded.
 */
#include "setup/widgets/frmDbSetupWizard.h"

#include "dictionary/fields.h"
#include "platform/environment.h"
#include "platform/filechooser.h"
#include "setup/newdatabase.h"
#include "setup/setupsteps.h"
#include "toolkit/widgets/twips.h"
#include "toolkit/widgets/wizardbuttons.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QLabel* textLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Plain text, so a caption is never read as rich text, and wrapped to the page's width.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// Converts a box to the 1 or 0 that NewDatabaseChoice holds.
qint32 checkValue(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

} // namespace

frmDbSetupWizard::frmDbSetupWizard(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      FormWindow(this) {
    setObjectName(QStringLiteral("frmDbSetupWizard"));
    setWindowTitle(QStringLiteral("Database Setup Wizard"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/brevantix.png")));
    // Fixed size in twips; the pages and buttons below are placed inside it by hand, not by a
    // layout.
    setFixedSize(twipsSize(5900, 5650));

    auto* location = makePage(QStringLiteral("pctDBLocation"), QStringLiteral("Step 1:  Select the database location"));
    location->layout()->addWidget(textLabel(
        QStringLiteral("Select the location of the database.  The database file must be located somewhere where all "
                       "client computers have read/write file access."),
        location));
    auto* pathRow = new QHBoxLayout;
    txtDbPath = new QLineEdit(location);
    txtDbPath->setObjectName(QStringLiteral("txtDbPath"));
    // Read-only, so a path gets here only through Browse and passes withDatabaseExtension on the
    // way.
    txtDbPath->setReadOnly(true);
    txtDbPath->setMaxLength(fieldDBLocation.lngMaxLengthField);
    cmdBrowse = new QPushButton(QStringLiteral("Browse"), location);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setAutoDefault(false);
    pathRow->addWidget(txtDbPath);
    pathRow->addWidget(cmdBrowse);
    // makePage always gives its page a QVBoxLayout, which is what makes this cast valid.
    static_cast<QVBoxLayout*>(location->layout())->addLayout(pathRow);
    location->layout()->addWidget(
        textLabel(QStringLiteral("Note:  Use the \"Browse\" button to select the file name and location."), location));

    auto* name = makePage(QStringLiteral("pctDBName"), QStringLiteral("Step 2:  Enter the database name"));
    name->layout()->addWidget(
        textLabel(QStringLiteral("The database name is a unique identifier by which users and administrators tell "
                                 "this database from any other Brevantix database on the same network."),
                  name));
    name->layout()->addWidget(textLabel(
        QStringLiteral("The name can be anything you want, such as company name, department name, etc.  Uniqueness "
                       "is recommended but not enforced.  The name does appear various places in the program "
                       "including the program's title bar."),
        name));
    txtDBName = new QLineEdit(name);
    txtDBName->setObjectName(QStringLiteral("txtDBName"));
    // Limited to the length of the settings column that receives the name (Source::Name in the new
    // database's row).
    txtDBName->setMaxLength(fieldA8.lngMaxLengthField);
    name->layout()->addWidget(txtDBName);

    auto* features =
        makePage(QStringLiteral("pctFeatures"), QStringLiteral("Step 3:  Select the desired program features"));
    features->layout()->addWidget(
        textLabel(QStringLiteral("Select the core Brevantix features you would like available to users:"), features));
    // Each box starts checked, matching the defaults of 1 in NewDatabaseChoice.
    const auto checkBox = [features](const char* objectName, const char* text) {
        auto* box = new QCheckBox(QString::fromLatin1(text), features);
        box->setObjectName(QString::fromLatin1(objectName));
        box->setChecked(true);
        features->layout()->addWidget(box);
        return box;
    };
    chkNotes = checkBox("chkNotes", "Notes");
    chkPhoneMessages = checkBox("chkPhoneMessages", "Phone Messages");
    chkVacationSystem = checkBox("chkVacationSystem", "Vacation System");
    chkBulletinBoard = checkBox("chkBulletinBoard", "Bulletin Board");
    chkChat = checkBox("chkChat", "Chat");
    chkResourceTracking = checkBox("chkResourceTracking", "Resource Tracking");
    // Hidden but still checked, so Finish writes 1 for Chat and Resource Tracking.
    chkChat->hide();
    chkResourceTracking->hide();
    features->layout()->addWidget(textLabel(
        QStringLiteral("These core features, as well as supplimentary features, can be enabled and disabled at any "
                       "time in the \"System Controls...\" menu option under the \"Admin Controls\" menu header."),
        features));

    auto* finished = makePage(QStringLiteral("pctFinished"), QStringLiteral("Step 4:  Finished!"));
    finished->layout()->addWidget(textLabel(
        QStringLiteral("Some of these database options, as well as additional database options, can be modified "
                       "using the \"System Controls...\" menu option, found under the \"Admin Controls\" menu heading "
                       "of any client application where the logged in user has \"full\" admin priveledges."),
        finished));
    finished->layout()->addWidget(
        textLabel(QStringLiteral("Click on the \"Finish\" button below to complete the database setup.  It might take "
                                 "a couple seconds for the database creation process to finish."),
                  finished));

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The line lies just below the pages, which end at 120 + 4335 = 4455 twips, and spans their
    // width.
    line->setGeometry(twips(120), twips(4560), twips(5535), 2);
    const auto button = [this](const char* objectName, const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(objectName));
        return b;
    };
    cmdCancel = button("cmdCancel", "&Cancel");
    cmdBack = button("cmdBack", "<< &Back");
    cmdNext = button("cmdNext", "&Next >>");
    cmdFinish = button("cmdFinish", "&Finish");
    const QList<QPushButton*> buttons = {cmdCancel, cmdBack, cmdNext, cmdFinish};
    // Each step is 1395 twips: a 1275-twip button plus a 120-twip gap. For example, Finish (i = 3)
    // starts at 120 + 4185 = 4305 and ends at 5580, inside the line's right end at 5655.
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setGeometry(twips(120 + i * 1395), twips(4680), twips(1275), twips(375));

    connect(cmdBrowse, &QPushButton::clicked, this, &frmDbSetupWizard::cmdBrowse_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmDbSetupWizard::cmdNext_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmDbSetupWizard::cmdBack_Click);
    connect(cmdFinish, &QPushButton::clicked, this, &frmDbSetupWizard::cmdFinish_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDbSetupWizard::cmdCancel_Click);

    // Starting state: step 1, Back and Finish disabled, and Next as default so Enter advances.
    m_intStep = 1;
    cmdBack->setEnabled(false);
    cmdFinish->setEnabled(false);
    cmdNext->setDefault(true);
    m_strResultPath.clear();
    showStep();

    // Centred on the primary screen's work area; with no screen reported, the window keeps its
    // default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    loadForm();
}

QWidget* frmDbSetupWizard::makePage(const QString& name, const QString& title) {
    auto* page = new QWidget(this);
    page->setObjectName(name);
    // Every page takes the same rectangle, so only the one made visible by showStep can be seen.
    page->setGeometry(twipsRect(120, 120, 5535, 4335));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(twips(60), twips(60), twips(60), twips(60));
    layout->setAlignment(Qt::AlignTop);
    // The heading wraps rather than being cut where a font is wider than the page.
    QLabel* heading = textLabel(title, page);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    layout->addSpacing(twips(120));
    page->hide();
    // Pages are appended in creation order, so index i is step i + 1; the constructor must create
    // them in step order.
    m_pages.append(page);
    return page;
}

QString frmDbSetupWizard::dbSetupWizard() {
    // A fresh dialog on the stack each time, so no state carries over from an earlier run; its
    // path is read after exec returns.
    frmDbSetupWizard wizard;
    wizard.setWindowModality(Qt::ApplicationModal);
    wizard.exec();
    return wizard.resultPath();
}

void frmDbSetupWizard::showStep() {
    for (int i = 0; i < m_pages.size(); ++i) {
        // Hidden pages are also disabled, so their widgets cannot take focus or keyboard input.
        const bool current = i + 1 == m_intStep;
        m_pages[i]->setVisible(current);
        m_pages[i]->setEnabled(current);
    }
    if (m_intStep == 2)
        txtDBName->setFocus();
    else if (m_intStep == 3)
        chkNotes->setFocus();
    else if (m_intStep == 4)
        cmdFinish->setFocus();
}

void frmDbSetupWizard::cmdBrowse_Click() {
    FileDialogRequest request;
    request.initialFolder = programFolder();
    request.filter = QStringLiteral("Brevantix Database (*.dat)|*.dat|All Files (*.*)|*.*");
    request.title = QStringLiteral("Select database location...");
    request.fileName = QStringLiteral("Brevantix.dat");
    // A cancelled or empty choice leaves the path box as it was.
    const std::optional<QString> chosen = fileChooser().saveFile(request);
    if (chosen && !chosen->isEmpty())
        txtDbPath->setText(withDatabaseExtension(*chosen));
}

void frmDbSetupWizard::cmdNext_Click() {
    if (m_intStep == 1) {
        QString path = txtDbPath->text();
        // checkDatabaseLocation may empty the path when overwriting is declined; it is written
        // back so the box shows that.
        const bool passed = checkDatabaseLocation(path);
        txtDbPath->setText(path);
        if (!passed)
            return;
    } else if (m_intStep == 2 && !checkDatabaseName(txtDBName->text())) {
        txtDBName->setFocus();
        return;
    }
    ++m_intStep;
    setWizardButtons(m_intStep, 4, cmdBack, cmdNext, cmdFinish);
    showStep();
}

void frmDbSetupWizard::cmdBack_Click() {
    // Back runs no checks; it only moves one step down and redraws.
    --m_intStep;
    setWizardButtons(m_intStep, 4, cmdBack, cmdNext, cmdFinish);
    showStep();
}

void frmDbSetupWizard::cmdFinish_Click() {
    // Creation can take a moment, so a wait cursor shows; it is restored on both outcomes before
    // the dialog closes.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Stored before creation and cleared on failure, so resultPath is empty unless the file was
    // made.
    m_strResultPath = txtDbPath->text();
    NewDatabaseChoice choice;
    choice.strName = txtDBName->text();
    choice.intNotes = checkValue(chkNotes);
    choice.intPhoneMessages = checkValue(chkPhoneMessages);
    choice.intVacationSystem = checkValue(chkVacationSystem);
    choice.intBulletinBoard = checkValue(chkBulletinBoard);
    choice.intChat = checkValue(chkChat);
    choice.intResourceTracking = checkValue(chkResourceTracking);
    const bool created = createNewDatabase(m_strResultPath, choice);
    if (!created)
        m_strResultPath.clear();
    QApplication::restoreOverrideCursor();
    // The dialog's result follows the outcome, so a failed creation ends like a cancel.
    unloadForm(created ? QDialog::Accepted : QDialog::Rejected);
}

void frmDbSetupWizard::cmdCancel_Click() {
    unloadForm(QDialog::Rejected);
}

// Esc and the close box take the same path as the Cancel button, through unloadForm.
void frmDbSetupWizard::reject() {
    cmdCancel_Click();
}
