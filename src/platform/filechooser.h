#pragma once

#include <QList>
#include <QString>
#include <optional>

// The open- and save-file dialogs through one replaceable service, like the message boxes: the program installs the
// widget adapter, tests install a recorder that answers from a script.
struct FileDialogRequest {
    QString initialFolder;
    QString filter; // "Label (*.ext)|*.ext|Label 2 (*.*)|*.*": pairs of a label and its patterns
    QString title;
    QString fileName;
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen file's path, or nothing when the user cancelled.
    virtual std::optional<QString> openFile(const FileDialogRequest& request) = 0;
    // The same for a file to write; the dialog asks nothing about overwriting (callers ask themselves).
    virtual std::optional<QString> saveFile(const FileDialogRequest& request) = 0;
};

// Records every request and answers from a script; with the script used up, the dialog is cancelled.
class FileChooserRecorder : public FileChooser {
public:
    QList<FileDialogRequest> requests;
    QList<std::optional<QString>> answers;

    std::optional<QString> openFile(const FileDialogRequest& request) override;
    std::optional<QString> saveFile(const FileDialogRequest& request) override;
};

// Installs a chooser (not owned) and gives back the one it replaces; nullptr restores the default recorder,
// which cancels every dialog.
FileChooser* setFileChooser(FileChooser* chooser);
FileChooser& fileChooser();
