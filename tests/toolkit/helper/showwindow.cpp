// Opens one window of the program alone, as a new user first sees it, for scripts/screenshot.sh:
//   brevantix_window NAME
// The window runs with the program's own message boxes and file dialogs; the program ends when it closes.
// `brevantix_window` alone lists the names.
#include "dictionary/initDataDictionary.h"
#include "mainwindow/widgets/frmMain.h"
#include "mainwindow/widgets/frmRefreshStatus.h"
#include "platform/boxes.h"
#include "platform/filechooser.h"
#include "platform/widgets/QtBoxService.h"
#include "platform/widgets/QtFileChooser.h"
#include "session/classMyPreferences.h"
#include "setup/widgets/frmDbSetupWizard.h"
#include "startup/widgets/frmLogin.h"
#include "startup/widgets/frmSplash.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

namespace {

// Each window as the program opens it; a modal one runs to its end inside the function.
const std::map<QString, std::function<void()>>& windows() {
    static const std::map<QString, std::function<void()>> list = {
        {"frmDbSetupWizard", [] { frmDbSetupWizard::dbSetupWizard(); }},
        {"frmLogin", [] { frmLogin().exec(); }},
        {"frmMain", [] { (new frmMain)->show(); }},
        {"frmRefreshStatus", [] { (new frmRefreshStatus)->show(); }},
        {"frmSplash",
         [] {
             gobjMyPreferences.mbSplash = true;
             gfrmSplash = new frmSplash;
             gfrmSplash->displaySplash();
         }},
        {"frmSplash.about",
         [] {
             gfrmSplash = new frmSplash;
             gfrmSplash->displayAbout();
         }},
    };
    return list;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevantix"));
    QApplication::setOrganizationName(QStringLiteral("Varnel"));
    const QStringList arguments = QApplication::arguments();
    const auto window = arguments.size() == 2 ? windows().find(arguments[1]) : windows().end();
    if (window == windows().end()) {
        std::fputs("usage: brevantix_window NAME, one of:\n", stderr);
        for (const auto& [name, open] : windows())
            std::fprintf(stderr, "  %s\n", qPrintable(name));
        return 2;
    }

    QtBoxService boxes;
    setBoxService(&boxes);
    QtFileChooser files;
    setFileChooser(&files);
    initDataDictionary();
    // Opened from the event loop, so that a modal window runs inside it and the program ends after it.
    QTimer::singleShot(0, [&window] {
        window->second();
        const QWidgetList shown = QApplication::topLevelWidgets();
        if (std::none_of(shown.cbegin(), shown.cend(), [](const QWidget* w) { return w->isVisible(); }))
            QApplication::quit();
    });
    const int rc = QApplication::exec();
    setFileChooser(nullptr);
    setBoxService(nullptr);
    return rc;
}
