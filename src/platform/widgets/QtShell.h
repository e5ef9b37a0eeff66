#pragma once

#include "platform/shell.h"

// Files open through the desktop's own association for their type, by a file URL; addresses through the
// desktop's browser or e-mail program.
class QtShell : public Shell {
public:
    bool openFile(const QString& path) override;
    bool openUrl(const QUrl& url) override;
};
