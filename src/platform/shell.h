#pragma once

#include <QString>
#include <QStringList>

class QUrl;

// Starting other programs and handing files to the desktop. The program installs the desktop's adapter; the
// fallback starts programs itself and opens no file.
class Shell {
public:
    virtual ~Shell() = default;
    // Starts the program with its arguments, each passed on as it is (no shell reads them), without waiting for it;
    // whether it started.
    virtual bool startDetached(const QString& program, const QStringList& arguments);
    // Opens a file in the viewer that the desktop associates with its type; whether the desktop took it.
    virtual bool openFile(const QString& path);
    // Hands an address to the desktop (a web browser, an e-mail program); whether the desktop took it. Callers
    // give checked addresses only (platform/weblinks.h).
    virtual bool openUrl(const QUrl& url);
};

// Installs a shell (not owned) and gives back the one it replaces; nullptr restores the fallback.
Shell* setShell(Shell* shell);
Shell& shell();
