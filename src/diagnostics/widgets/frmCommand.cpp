/*
 * Runs the command prompt: a single-line entry capped at 250 characters, with Enter as the default
 * button and Cancel beside it. showPrompt builds a fresh dialog on each call, runs it
 * application-modal and schedules its deletion once exec returns. Enter hands the line to
 * runCommandLine inside trapped. A true answer clears the line and keeps the prompt open for the
 * next command, and false closes it as Cancel does. An empty result from trapped leaves the prompt
 * exactly as it was.
 */
#include "diagnostics/widgets/frmCommand.h"

#include "diagnostics/commandprompt.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/twips.h"
#include "util/trap.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int kMaxCommandLength = 250;

} // namespace

frmCommand::frmCommand(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      FormWindow(this), txtCommand(new QLineEdit(this)) {
    setObjectName(QStringLiteral("frmCommand"));
    setWindowTitle(QStringLiteral("Command Prompt"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/brevantix.png")));
    txtCommand->setObjectName(QStringLiteral("txtCommand"));
    txtCommand->setMaxLength(kMaxCommandLength);
    QPushButton* enter = makeButton(this, "cmdEnter", QStringLiteral("Enter"));
    // As the default button, Enter fires when Return is pressed anywhere in the dialog.
    enter->setDefault(true);
    QPushButton* cancel = makeButton(this, "cmdCancel", QStringLiteral("Cancel"));
    // Cancel never becomes the default button when it takes focus, so Return always means Enter.
    cancel->setAutoDefault(false);

    auto* line = new QHBoxLayout;
    line->addWidget(makeLabel(this, "lblCommand", QStringLiteral("Command:")));
    line->addWidget(txtCommand, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {enter, cancel}) {
        button->setMinimumSize(twipsSize(1095, 375));
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(120), twips(120), twips(120), twips(120));
    layout->addLayout(line);
    layout->addLayout(buttons);
    // The design size is only a floor, since the layout's size hint wins when it is larger; the
    // result is then frozen so the prompt cannot be resized.
    resize(twipsSize(5130, 1605).expandedTo(sizeHint()));
    setFixedSize(size());
    // With no primary screen the dialog keeps the position the window system gives it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(enter, &QPushButton::clicked, this, &frmCommand::cmdEnter_Click);
    connect(cancel, &QPushButton::clicked, this, &frmCommand::reject);
    loadForm();
}

void frmCommand::showPrompt(QWidget* parent) {
    // The QPointer turns null if the dialog is destroyed while exec runs, so deleteLater is only
    // called on a live object.
    QPointer<frmCommand> prompt = new frmCommand(parent);
    prompt->setWindowModality(Qt::ApplicationModal);
    prompt->exec();
    if (prompt)
        prompt->deleteLater();
}

// Escape, the close box and Cancel all come here, so every way out goes through the form's unload.
void frmCommand::reject() {
    unloadForm(QDialog::Rejected);
}

void frmCommand::cmdEnter_Click() {
    // runCommandLine may destroy this dialog; once self is null, neither txtCommand nor unloadForm
    // may be touched.
    const QPointer<frmCommand> self(this);
    const std::optional<bool> stays = trapped("frmCommand::cmdEnter_Click", std::optional<bool>(),
                                              [&] { return std::optional<bool>(runCommandLine(txtCommand->text())); });
    if (!self || !stays)
        return;
    if (*stays)
        txtCommand->clear();
    else
        unloadForm(QDialog::Rejected);
}
