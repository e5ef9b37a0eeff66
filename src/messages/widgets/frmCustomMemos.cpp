/*
 * Builds the custom memo editor: an add pane and an edit pane, each with a memo text, a status
 * command list and an hour, minute and AM/PM time, above a Done button. A file-level QPointer
 * holds the editor, so formShow brings a loaded one forward instead of making a second. Both panes
 * share one rule in followCommand: the time boxes start disabled, and each change of a command
 * list enables its own three time boxes only for "Back at...", clearing them otherwise. Reset
 * Fields clears the add pane's command and text and then applies the same rule.
 */
#include "messages/widgets/frmCustomMemos.h"

#include "bulletin/widgets/mdichild.h"
#include "session/classMyPreferences.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/pictures.h"
#include "toolkit/widgets/twips.h"
#include "util/trap.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Set in the constructor; QPointer reads null once the editor is destroyed.
QPointer<frmCustomMemos> g_editor;

// Used both as a list item and in followCommand's test, so the item and the test share one text.
const QString kBackAt = QStringLiteral("Back at...");

// Thirteen entries in list order; only the last, "Back at...", makes followCommand enable a time.
QStringList statusCommands() {
    return {QStringLiteral("IN"),
            QStringLiteral("IN & Minimize"),
            QStringLiteral("OUT"),
            QStringLiteral("OUT & Minimize"),
            QStringLiteral("DND"),
            QStringLiteral("DND & Minimize"),
            QStringLiteral("In 15 Minutes"),
            QStringLiteral("In 15 Minutes & Minimize"),
            QStringLiteral("In 30 Minutes"),
            QStringLiteral("In 30 Minutes & Minimize"),
            QStringLiteral("In 1 Hour"),
            QStringLiteral("In 1 Hour & Minimize"),
            kBackAt};
}

QComboBox* choiceBox(QWidget* parent, const char* name, const QStringList& items, const QString& placeholder,
                     int width) {
    // Each choice box starts with no current item, so its placeholder shows until the user picks.
    // Width and the 315 height are in twips.
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    box->setPlaceholderText(placeholder);
    // Needed after addItems, because adding items to an empty combo box makes the first one
    // current.
    box->setCurrentIndex(-1);
    box->setMinimumSize(twipsSize(width, 315));
    return box;
}

QStringList hours() {
    // The hours 1 to 12, for a 12-hour clock read together with the AM/PM box.
    QStringList texts;
    for (int hour = 1; hour <= 12; ++hour)
        texts << QString::number(hour);
    return texts;
}

// A pane in its frame: what stands above (the memo list, or nothing), the memo text beside its status command,
// the back-at time (hour ":" minute, AM or PM) below the command, and the pane's buttons at the bottom right.
struct MemoPane {
    // Null for the add pane; the memo list for the edit pane.
    QWidget* above = nullptr;
    QLineEdit* memo;
    QComboBox* command;
    QComboBox* hour;
    // Object name given to the ":" label made between the hour and minute boxes.
    const char* colonName;
    QComboBox* minute;
    QComboBox* ampm;
    QList<QPushButton*> buttons;
};

void layOutPane(QGroupBox* frame, const MemoPane& pane) {
    // The controls were created on the window, so they are moved into the frame before being laid
    // out; the buttons are made on the frame already.
    for (QWidget* control : std::initializer_list<QWidget*>{pane.memo, pane.command, pane.hour, pane.minute, pane.ampm})
        control->setParent(frame);
    pane.memo->setMinimumWidth(twips(3015));
    auto* time = new QHBoxLayout;
    time->setSpacing(twips(60));
    time->addWidget(pane.hour);
    time->addWidget(makeLabel(frame, pane.colonName, QStringLiteral(":")));
    time->addWidget(pane.minute);
    time->addSpacing(twips(120));
    time->addWidget(pane.ampm);
    time->addStretch();
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(twips(345));
    grid->setVerticalSpacing(twips(165));
    grid->addWidget(pane.memo, 0, 0);
    grid->addWidget(pane.command, 0, 1);
    // The time row sits under the command in column 1, leaving the cell under the memo empty.
    grid->addLayout(time, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(twips(345));
    // Stretch ahead of the buttons pushes them to the right edge.
    buttons->addStretch();
    for (QPushButton* button : pane.buttons)
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(twips(120), twips(240), twips(240), twips(240));
    layout->setSpacing(twips(240));
    if (pane.above)
        layout->addWidget(pane.above);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

QPushButton* paneButton(QWidget* frame, const char* name, const QString& text, int width) {
    QPushButton* button = makeButton(frame, name, text);
    button->setMinimumSize(twipsSize(width, 375));
    return button;
}

} // namespace

frmCustomMemos::frmCustomMemos(QWidget* parent)
    : QWidget(parent), FormWindow(this),
      lblDefaultUser(
          makeLabel(this, "lblDefaultUser", QStringLiteral("Custom memos for: ") + gobjMyPreferences.strDefaultUser)),
      txtAddMemo(new QLineEdit(this)),
      cboCommandList1(choiceBox(this, "cboCommandList1", statusCommands(), QStringLiteral("<select command>"), 2655)),
      cboHour1(choiceBox(this, "cboHour1", hours(), QStringLiteral("--"), 735)),
      cboMinute1(choiceBox(this, "cboMinute1", {"00", "10", "20", "30", "40", "50"}, QStringLiteral("--"), 735)),
      cboAMPM1(choiceBox(this, "cboAMPM1", {"AM", "PM"}, QStringLiteral("--"), 735)),
      lstMemoList(new QListWidget(this)), txtEditMemo(new QLineEdit(this)),
      cboCommandList2(choiceBox(this, "cboCommandList2", statusCommands(), QStringLiteral("<select command>"), 2655)),
      cboHour2(choiceBox(this, "cboHour2", hours(), QStringLiteral("--"), 735)),
      cboMinute2(choiceBox(this, "cboMinute2", {"00", "10", "20", "30", "40", "50"}, QStringLiteral("--"), 735)),
      cboAMPM2(choiceBox(this, "cboAMPM2", {"AM", "PM"}, QStringLiteral("--"), 735)) {
    setObjectName(QStringLiteral("frmCustomMemos"));
    setWindowTitle(QStringLiteral("Custom Memos"));
    setWindowIcon(QIcon(picturePixmap(Picture::Inbox)));
    g_editor = this;
    // All time boxes start disabled, as followCommand would leave them with no command chosen.
    for (QComboBox* time : {cboHour1, cboMinute1, cboAMPM1, cboHour2, cboMinute2, cboAMPM2})
        time->setEnabled(false);

    auto* addFrame = new QGroupBox(QStringLiteral("Add Custom Memo"), this);
    addFrame->setObjectName(QStringLiteral("fraAddMemo"));
    txtAddMemo->setObjectName(QStringLiteral("txtAddMemo"));
    QPushButton* cmdResetFields = paneButton(addFrame, "cmdResetFields", QStringLiteral("Restet Fields"), 1695);
    // Brace order follows MemoPane's fields: above, memo, command, hour, colon label name, minute,
    // AM/PM, buttons.
    layOutPane(addFrame, {nullptr,
                          txtAddMemo,
                          cboCommandList1,
                          cboHour1,
                          "Label2",
                          cboMinute1,
                          cboAMPM1,
                          {cmdResetFields, paneButton(addFrame, "Command3", QStringLiteral("Add Memo"), 1935)}});

    auto* editFrame = new QGroupBox(QStringLiteral("Edit/Delete Custom Memo"), this);
    editFrame->setObjectName(QStringLiteral("fraEditMemo"));
    lstMemoList->setObjectName(QStringLiteral("lstMemoList"));
    lstMemoList->setFixedHeight(twips(840));
    txtEditMemo->setObjectName(QStringLiteral("txtEditMemo"));
    layOutPane(editFrame, {lstMemoList,
                           txtEditMemo,
                           cboCommandList2,
                           cboHour2,
                           "Label3",
                           cboMinute2,
                           cboAMPM2,
                           {paneButton(editFrame, "Command4", QStringLiteral("Delete Memo"), 1695),
                            paneButton(editFrame, "cmdSave", QStringLiteral("Save Changes"), 1575)}});

    QPushButton* cmdDone = makeButton(this, "cmdDone", QStringLiteral("Done"));
    cmdDone->setMinimumSize(twipsSize(1815, 375));
    auto* done = new QHBoxLayout;
    done->addStretch();
    done->addWidget(cmdDone);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(360), twips(240), twips(360), twips(240));
    layout->setSpacing(twips(240));
    // The window is fixed at the size its layout asks for.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* user = new QHBoxLayout;
    user->addSpacing(twips(480));
    user->addWidget(lblDefaultUser);
    user->addStretch();
    layout->addLayout(user);
    layout->addSpacing(twips(240));
    layout->addWidget(addFrame);
    layout->addWidget(editFrame);
    layout->addLayout(done);

    // Each command list drives only the time boxes of its own pane.
    connect(cboCommandList1, &QComboBox::currentIndexChanged, this,
            [this] { followCommand(cboCommandList1, cboHour1, cboMinute1, cboAMPM1); });
    connect(cboCommandList2, &QComboBox::currentIndexChanged, this,
            [this] { followCommand(cboCommandList2, cboHour2, cboMinute2, cboAMPM2); });
    connect(cmdResetFields, &QPushButton::clicked, this, &frmCustomMemos::cmdResetFields_Click);
    connect(cmdDone, &QPushButton::clicked, this, [this] { formClose(); });
    loadForm();
}

frmCustomMemos* frmCustomMemos::formShow(QMdiArea* mdiArea) {
    return trapped("frmCustomMemos::formShow", static_cast<frmCustomMemos*>(nullptr), [&] {
        // A loaded editor is reused: brought forward and returned.
        if (frmCustomMemos* open = instance()) {
            bringForward(open);
            return open;
        }
        auto* editor = new frmCustomMemos;
        // Once unloaded, instance no longer returns this editor, so the next formShow builds a new
        // one.
        editor->setDeleteOnUnload(true);
        addToMdiArea(editor, mdiArea, true)->show();
        return editor;
    });
}

frmCustomMemos* frmCustomMemos::instance() {
    // Null both when the editor was destroyed and when it still exists but is not loaded.
    return g_editor && g_editor->isLoaded() ? g_editor.data() : nullptr;
}

void frmCustomMemos::formUnload() {
    releaseFrame(this);
}

void frmCustomMemos::cmdResetFields_Click() {
    cboCommandList1->setCurrentIndex(-1);
    txtAddMemo->clear();
    // Setting index -1 fires currentIndexChanged only when the index changes, so followCommand is
    // called here as well to clear the times when the command was already empty.
    followCommand(cboCommandList1, cboHour1, cboMinute1, cboAMPM1);
}

void frmCustomMemos::followCommand(QComboBox* command, QComboBox* hour, QComboBox* minute, QComboBox* ampm) {
    // Compared by text, so an empty selection, index -1 with empty text, also disables the time.
    const bool backAt = command->currentText() == kBackAt;
    for (QComboBox* time : {hour, minute, ampm}) {
        time->setEnabled(backAt);
        if (!backAt)
            time->setCurrentIndex(-1);
    }
}
