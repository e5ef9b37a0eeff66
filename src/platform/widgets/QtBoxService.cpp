/*
 * Shows message and input boxes with Qt's standard dialogs, parented to the active window. message
 * maps the request's button set to at most three standard buttons, sets the default and escape
 * buttons, runs the box modally and maps the clicked standard button back to a result. input gives
 * the typed text, or nothing when cancelled.
 */
#include "platform/widgets/QtBoxService.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace {

QMessageBox::StandardButton standardButton(BoxResult r) {
    switch (r) {
    case BoxResult::OK:
        return QMessageBox::Ok;
    case BoxResult::Cancel:
        return QMessageBox::Cancel;
    case BoxResult::Abort:
        return QMessageBox::Abort;
    case BoxResult::Retry:
        return QMessageBox::Retry;
    case BoxResult::Ignore:
        return QMessageBox::Ignore;
    case BoxResult::Yes:
        return QMessageBox::Yes;
    case BoxResult::No:
        return QMessageBox::No;
    }
    // Reached only for a value outside the listed enumerators.
    return QMessageBox::Ok;
}

QMessageBox::Icon standardIcon(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Critical:
        return QMessageBox::Critical;
    case BoxIcon::Question:
        return QMessageBox::Question;
    case BoxIcon::Exclamation:
        return QMessageBox::Warning;
    case BoxIcon::Information:
        return QMessageBox::Information;
    case BoxIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

BoxResult QtBoxService::message(const BoxRequest& request) {
    // A carriage return breaks the line, alone or before a line feed, as the program's texts expect.
    QString text = request.text;
    // Order matters: replacing CRLF first keeps it from becoming two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QMessageBox box(standardIcon(request.icon), request.title, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    QList<BoxResult> results;
    for (int n = 1; n <= 3; ++n) {
        const BoxResult r = buttonResult(request.buttons, n);
        // Collection stops at the first result already listed, so no standard button is added
        // twice.
        if (results.contains(r))
            break;
        results.append(r);
        box.addButton(standardButton(r));
    }
    // The requested default is clamped to the buttons present: 0 picks the first, 5 with two
    // buttons picks the second.
    const int def = qBound(1, request.defaultButton, int(results.size()));
    box.setDefaultButton(standardButton(results.at(def - 1)));
    const BoxResult escape = escapeResult(request.buttons);
    // An Abort/Retry/Ignore box has no escape key.
    if (escape != BoxResult::Ignore)
        box.setEscapeButton(standardButton(escape));
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (BoxResult r : results)
        if (standardButton(r) == clicked)
            return r;
    // A close that matches no listed button, such as the escape key, gives the escape result.
    return escape;
}

std::optional<QString> QtBoxService::input(const InputRequest& request) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(QApplication::activeWindow(), request.title, request.prompt,
                              request.masked ? QLineEdit::Password : QLineEdit::Normal, request.defaultText, &ok);
    // Cancel gives nothing, while OK with an empty field gives an empty text.
    if (!ok)
        return std::nullopt;
    return text;
}
