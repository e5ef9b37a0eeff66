#pragma once

#include <QPlainTextEdit>

// A multi-line text box for texts that come from other users or the database: always plain text, and at most
// maxLength characters (0: no limit). Text set from code is cut to the limit; typed or pasted text beyond it is
// dropped, keeping what stood after the cursor. A character is never split in two halves.
class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget* parent = nullptr);

    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    QString text() const { return toPlainText(); }
    void setText(const QString& text);

private:
    void enforceLimit();

    int m_maxLength = 0;
    bool m_enforcing = false;
};
