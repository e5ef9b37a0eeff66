/*
 * Shows Qt's standard open and save dialogs over the active window and gives back the chosen path,
 * or nothing when the dialog returns an empty path. Both dialogs start at the same path and read
 * their result the same way. The pipe-separated filter text is cut down to its labels before Qt
 * sees it.
 */
#include "platform/widgets/QtFileChooser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStringList>

QString QtFileChooser::qtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList labels;
    // Only the even-indexed parts are labels. For "Text (*.txt)|*.txt|All|*.*", parts 0 and 2 are
    // kept, giving "Text (*.txt);;All".
    for (qsizetype i = 0; i < parts.size(); i += 2)
        labels.append(parts.at(i));
    return labels.join(QStringLiteral(";;"));
}

namespace {

QString startPath(const FileDialogRequest& request) {
    // An empty file name starts the dialog in the folder itself; otherwise the name is joined onto
    // the folder.
    return request.fileName.isEmpty() ? request.initialFolder : QDir(request.initialFolder).filePath(request.fileName);
}

std::optional<QString> chosenPath(const QString& chosen) {
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

} // namespace

std::optional<QString> QtFileChooser::openFile(const FileDialogRequest& request) {
    return chosenPath(QFileDialog::getOpenFileName(QApplication::activeWindow(), request.title, startPath(request),
                                                   qtFilter(request.filter)));
}

std::optional<QString> QtFileChooser::saveFile(const FileDialogRequest& request) {
    // The dialog asks nothing about an existing file, so the returned path may name one.
    return chosenPath(QFileDialog::getSaveFileName(QApplication::activeWindow(), request.title, startPath(request),
                                                   qtFilter(request.filter), nullptr,
                                                   QFileDialog::DontConfirmOverwrite));
}
