#pragma once

#include <QList>
#include <QString>
#include <optional>

// The save-file dialog through one replaceable service, like the message boxes: the program installs the
// widget adapter, tests install a recorder that answers from a script.
struct SaveDialogRequest {
    QString initialFolder;
    QString filter; // "Label (*.ext)|*.ext|Label 2 (*.*)|*.*": pairs of a label and its patterns
    QString title;
    QString fileName;
};

class SaveChooser {
public:
    virtual ~SaveChooser() = default;
    // The chosen file's path, or nothing when the user cancelled. The dialog asks nothing about overwriting.
    virtual std::optional<QString> saveFile(const SaveDialogRequest& request) = 0;
};

// Records every request and answers from a script; with the script used up, the dialog is cancelled.
class SaveChooserRecorder : public SaveChooser {
public:
    QList<SaveDialogRequest> requests;
    QList<std::optional<QString>> answers;

    std::optional<QString> saveFile(const SaveDialogRequest& request) override;
};

// Installs a chooser (not owned) and gives back the one it replaces; nullptr restores the default recorder,
// which cancels every dialog.
SaveChooser* setSaveChooser(SaveChooser* chooser);
SaveChooser& saveChooser();
