#pragma once

#include "platform/filechooser.h"

// The open- and save-file dialogs on Qt's standard file dialog.
class QtFileChooser : public FileChooser {
public:
    std::optional<QString> openFile(const FileDialogRequest& request) override;
    std::optional<QString> saveFile(const FileDialogRequest& request) override;

    // "Label|patterns|Label|patterns" as Qt's "Label;;Label" filter list.
    static QString qtFilter(const QString& filter);
};
