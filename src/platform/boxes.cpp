/*
 * Routes message and input boxes to an installable BoxService, falling back to a BoxRecorder.
 * buttonResult maps a button set and a 1-based button number to a result. escapeResult derives
 * from that what Escape answers. QuietBoxes computes that answer once for each button set.
 * BoxRecorder logs each request and replays queued answers, or falls back to the default button.
 */
#include "platform/boxes.h"

#include "platform/port.h"

namespace {

// Without an installed service nothing is shown: a run without windows records its boxes.
BoxRecorder g_defaultRecorder;
Port<BoxService> g_service{g_defaultRecorder};

} // namespace

BoxResult buttonResult(BoxButtons buttons, int n) {
    static const QList<QList<BoxResult>> table = {
        {BoxResult::OK},
        {BoxResult::OK, BoxResult::Cancel},
        {BoxResult::Abort, BoxResult::Retry, BoxResult::Ignore},
        {BoxResult::Yes, BoxResult::No, BoxResult::Cancel},
        {BoxResult::Yes, BoxResult::No},
        {BoxResult::Retry, BoxResult::Cancel},
    };
    // The row is chosen by the enum's numeric value, so BoxButtons must run from 0 to 5 in the
    // order of these rows.
    const QList<BoxResult>& row = table.at(int(buttons));
    // n is clamped to the row. Example: Yes/No with n = 3 gives No, and n = 0 gives Yes.
    return row.at(qBound(1, n, int(row.size())) - 1);
}

BoxResult escapeResult(BoxButtons buttons) {
    QList<BoxResult> results;
    // This collects the distinct results of buttons 1 to 3 and stops at the first repeat that
    // clamping produces. Example: OK yields just [OK].
    for (int n = 1; n <= 3 && !results.contains(buttonResult(buttons, n)); ++n)
        results.append(buttonResult(buttons, n));
    if (results.contains(BoxResult::Cancel))
        return BoxResult::Cancel;
    if (results.size() > 1 && results.contains(BoxResult::No))
        return BoxResult::No;
    // Examples: Yes/No/Cancel gives Cancel, Yes/No gives No, Abort/Retry/Ignore gives Ignore, and
    // OK gives OK.
    return results.last();
}

QuietBoxes::QuietBoxes() {
    for (std::size_t buttons = 0; buttons < m_escape.size(); ++buttons)
        m_escape[buttons] = escapeResult(BoxButtons(buttons));
}

BoxResult QuietBoxes::message(const BoxRequest& request) {
    return m_escape.at(std::size_t(request.buttons));
}

BoxResult BoxRecorder::message(const BoxRequest& request) {
    messages.append(request);
    if (!messageAnswers.isEmpty())
        return messageAnswers.takeFirst();
    // With no queued answer, the result of the default button is returned, using the same clamping
    // as buttonResult.
    return buttonResult(request.buttons, request.defaultButton);
}

std::optional<QString> BoxRecorder::input(const InputRequest& request) {
    inputs.append(request);
    if (!inputAnswers.isEmpty())
        return inputAnswers.takeFirst();
    // With no queued answer, the input reads as cancelled. inputBox turns that into an empty
    // string.
    return std::nullopt;
}

QStringList BoxRecorder::texts() const {
    QStringList out;
    for (const BoxRequest& r : messages)
        out.append(r.text);
    return out;
}

void BoxRecorder::clear() {
    messages.clear();
    inputs.clear();
    messageAnswers.clear();
    inputAnswers.clear();
}

BoxService* setBoxService(BoxService* service) {
    return g_service.install(service);
}

BoxService& boxService() {
    return g_service.get();
}

QString appTitle() {
    return QStringLiteral("Brevantix");
}

BoxResult msgBox(const QString& text, BoxButtons buttons, BoxIcon icon, const QString& title, int defaultButton) {
    // Only a null title is replaced by appTitle; an empty but non-null title passes through
    // unchanged.
    return boxService().message({text, buttons, icon, title.isNull() ? appTitle() : title, defaultButton});
}

QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    return boxService().input({prompt, title.isNull() ? appTitle() : title, defaultText, false}).value_or(QString());
}

std::optional<QString> passwordBox(const QString& prompt, const QString& title) {
    return boxService().input({prompt, title.isNull() ? appTitle() : title, QString(), true});
}
