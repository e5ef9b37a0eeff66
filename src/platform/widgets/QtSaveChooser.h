#pragma once

#include "platform/savechooser.h"

// The save-file dialog on Qt's standard file dialog.
class QtSaveChooser : public SaveChooser {
public:
    std::optional<QString> saveFile(const SaveDialogRequest& request) override;
};
