/*
 * Tests that the box holds its text to a maximum number of UTF-16 code units, whether typed,
 * pasted or set from code, and never keeps half of a two-unit character.
 */
#include "toolkit/widgets/multilinetextbox.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kSmile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two code units

TEST(MultiLineTextBox, TypingAndPastingStopAtTheLimit) {
    MultiLineTextBox box;
    box.setMaxLength(5);
    QTest::keyClicks(&box, "abcdefg");
    EXPECT_EQ(box.text(), "abcde");

    // Pasted into the middle: the pasted text loses its tail, the text after the cursor stays.
    box.setMaxLength(8);
    box.setText("abcd\nef");
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(2);
    box.setTextCursor(cursor);
    // The text already holds 7 of the 8 units, so only X of the four pasted units fits; it lands
    // at 2, and the cursor ends just after it, at 3.
    box.insertPlainText("XYZW");
    EXPECT_EQ(box.text(), "abXcd\nef");
    EXPECT_EQ(box.textCursor().position(), 3);
}

TEST(MultiLineTextBox, TextFromCodeIsCutToTheLimitWithoutSplittingACharacter) {
    const struct {
        int limit;
        QString text;
        QString shown;
    } cases[] = {
        {4, "0123456789", "0123"},      {0, "0123456789", "0123456789"},
        {3, "ab" + kSmile + "c", "ab"}, {4, "ab" + kSmile + "c", "ab" + kSmile},
        {3, "<b>bold</b>", "<b>"},
    };
    // A limit of 0 keeps all ten digits; with a limit of 3 the two-unit character would end past
    // the limit, so it is dropped whole.
    for (const auto& c : cases) {
        MultiLineTextBox box;
        box.setMaxLength(c.limit);
        box.setText(c.text);
        EXPECT_EQ(box.text(), c.shown) << c.limit << " " << c.text.toStdString();
    }

    MultiLineTextBox box;
    box.setText("abcdef");
    box.setMaxLength(2);
    EXPECT_EQ(box.text(), "ab") << "a lower limit cuts what is there";
    box.setMaxLength(3);
    box.moveCursor(QTextCursor::End);
    box.insertPlainText(kSmile);
    EXPECT_EQ(box.text(), "ab") << "no half character at the limit";
}

} // namespace
