/*
 * Routes file dialogs through a Port whose fallback is a file-local recorder; the recorder logs
 * each request and hands out its oldest scripted answer.
 */
#include "platform/filechooser.h"

#include "platform/port.h"

namespace {

FileChooserRecorder g_defaultRecorder;
Port<FileChooser> g_chooser{g_defaultRecorder};

} // namespace

std::optional<QString> FileChooserRecorder::openFile(const FileDialogRequest& request) {
    requests.append(request);
    if (!answers.isEmpty())
        return answers.takeFirst();
    return std::nullopt;
}

std::optional<QString> FileChooserRecorder::saveFile(const FileDialogRequest& request) {
    // Saves share the open path, so one answer queue serves both dialogs in call order.
    return openFile(request);
}

FileChooser* setFileChooser(FileChooser* chooser) {
    return g_chooser.install(chooser);
}

FileChooser& fileChooser() {
    return g_chooser.get();
}
