#pragma once

#include "platform/filechooser.h"

// The open-file dialog on Qt's standard file dialog.
class QtFileChooser : public FileChooser {
public:
    std::optional<QString> openFile(const FileDialogRequest& request) override;

    // "Label|patterns|Label|patterns" as Qt's "Label;;Label" filter list.
    static QString qtFilter(const QString& filter);
};
