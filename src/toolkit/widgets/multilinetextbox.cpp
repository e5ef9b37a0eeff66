#include "toolkit/widgets/multilinetextbox.h"

#include <QTextCursor>

namespace {

// The length of text's first `limit` code units, one less where the cut would split a surrogate pair.
qsizetype cutLength(const QString& text, qsizetype limit) {
    if (limit > 0 && limit < text.size() && text.at(limit - 1).isHighSurrogate())
        return limit - 1;
    return limit;
}

} // namespace

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    connect(this, &QPlainTextEdit::textChanged, this, &MultiLineTextBox::enforceLimit);
}

void MultiLineTextBox::setMaxLength(int length) {
    m_maxLength = qMax(0, length);
    enforceLimit();
}

void MultiLineTextBox::setText(const QString& text) {
    setPlainText(m_maxLength > 0 ? text.left(cutLength(text, m_maxLength)) : text);
}

void MultiLineTextBox::enforceLimit() {
    const QString all = toPlainText();
    if (m_enforcing || m_maxLength == 0 || all.size() <= m_maxLength)
        return;
    m_enforcing = true;
    QTextCursor cursor = textCursor();
    const qsizetype excess = all.size() - m_maxLength;
    const qsizetype end = cursor.position();
    if (end >= excess) {
        // The newest text ends at the cursor: drop its tail, whole characters only.
        qsizetype start = end - excess;
        if (start > 0 && all.at(start).isLowSurrogate())
            --start;
        cursor.setPosition(int(start));
        cursor.setPosition(int(end), QTextCursor::KeepAnchor);
    } else {
        cursor.setPosition(int(cutLength(all, m_maxLength)));
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    }
    cursor.removeSelectedText();
    setTextCursor(cursor);
    m_enforcing = false;
}
