/*
 * Shows Qt's save dialog for a SaveDialogRequest and returns the chosen path, or nothing when the
 * dialog returns an empty path.
 */
#include "platform/widgets/QtSaveChooser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace {

// "Label|patterns|Label|patterns" as Qt's "Label;;Label" filter list.
QString qtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList labels;
    // Stepping by 2 keeps the labels and drops the pattern parts that follow them. An empty filter
    // yields one empty label and joins to an empty string.
    for (qsizetype i = 0; i < parts.size(); i += 2)
        labels.append(parts.at(i));
    return labels.join(QStringLiteral(";;"));
}

} // namespace

std::optional<QString> QtSaveChooser::saveFile(const SaveDialogRequest& request) {
    // With a file name given, the dialog opens on that name inside the initial folder.
    const QString start =
        request.fileName.isEmpty() ? request.initialFolder : QDir(request.initialFolder).filePath(request.fileName);
    // The caller asks about an existing file itself.
    const QString chosen =
        QFileDialog::getSaveFileName(QApplication::activeWindow(), request.title, start, qtFilter(request.filter),
                                     nullptr, QFileDialog::DontConfirmOverwrite);
    // An empty result from the dialog means no file was chosen.
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}
