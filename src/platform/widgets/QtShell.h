#pragma once

#include "platform/shell.h"

// Files open through the desktop's own association for their type, by a file URL.
class QtShell : public Shell {
public:
    bool openFile(const QString& path) override;
};
