#include "toolkit/widgets/controls.h"

#include <QTextDocument>
#include <gtest/gtest.h>

// A tip renders as the tool tip renders it: as rich text when it looks like markup.
TEST(PlainTip, NamesThatLookLikeMarkupShowAsTyped) {
    for (const QString& text : {QString("Brevantix - <b>Lee</b>, Ann - Office"), QString("Brevantix - Lee, Ann"),
                                QString("Brevantix - A &amp; B  <img src=x>"), QString("<!DOCTYPE x>")}) {
        SCOPED_TRACE(text.toStdString());
        const QString tip = plainTip(text);
        QTextDocument shown;
        if (Qt::mightBeRichText(tip))
            shown.setHtml(tip);
        else
            shown.setPlainText(tip);
        EXPECT_EQ(shown.toPlainText().replace(QChar::Nbsp, ' '), text);
    }
    EXPECT_EQ(plainTip("Brevantix - Lee, Ann"), "Brevantix - Lee, Ann");
}
