/*
 * The current save chooser lives in one process-wide pointer. While none is installed, a
 * function-local recorder with an empty script answers, so every dialog is cancelled.
 */
#include "platform/savechooser.h"

namespace {

SaveChooser* g_chooser = nullptr;

SaveChooserRecorder& defaultRecorder() {
    static SaveChooserRecorder recorder;
    return recorder;
}

} // namespace

std::optional<QString> SaveChooserRecorder::saveFile(const SaveDialogRequest& request) {
    requests.append(request);
    if (!answers.isEmpty())
        return answers.takeFirst();
    return std::nullopt;
}

SaveChooser* setSaveChooser(SaveChooser* chooser) {
    // Gives back the default recorder rather than nullptr, so installing the result again restores
    // the same behaviour.
    SaveChooser* previous = g_chooser ? g_chooser : &defaultRecorder();
    g_chooser = chooser;
    return previous;
}

SaveChooser& saveChooser() {
    return g_chooser ? *g_chooser : defaultRecorder();
}
