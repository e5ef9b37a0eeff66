#include "platform/filechooser.h"

namespace {

FileChooser* g_chooser = nullptr;

FileChooserRecorder& defaultRecorder() {
    static FileChooserRecorder recorder;
    return recorder;
}

} // namespace

std::optional<QString> FileChooserRecorder::openFile(const FileDialogRequest& request) {
    requests.append(request);
    if (!answers.isEmpty())
        return answers.takeFirst();
    return std::nullopt;
}

std::optional<QString> FileChooserRecorder::saveFile(const FileDialogRequest& request) {
    return openFile(request);
}

FileChooser* setFileChooser(FileChooser* chooser) {
    FileChooser* previous = g_chooser ? g_chooser : &defaultRecorder();
    g_chooser = chooser;
    return previous;
}

FileChooser& fileChooser() {
    return g_chooser ? *g_chooser : defaultRecorder();
}
