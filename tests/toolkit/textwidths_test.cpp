#include "toolkit/widgets/textwidths.h"

#include <QApplication>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QFont boldFont() {
    QFont font = QApplication::font();
    font.setBold(true);
    return font;
}

qreal widestOf(const QStringList& texts, TextWidths& widths) {
    return widestText(texts.size(), [&](qsizetype i) { return MeasuredText{texts[i], &widths}; });
}

// Texts of Latin, Greek and Cyrillic letters, digits, punctuation, tabs and control characters, among them pairs
// that kerning narrows and pairs that it widens.
QStringList randomPlainTexts(int count, quint32 seed) {
    const QString alphabet =
        QString::fromUtf8("AaBbCcOoTtVvWwYy-fiflJQGSLPRD.,;:'\"()[] 0123456789/«»ÆÄÖüßæœ—–…€ΩαβγДЖжщ\t\x01");
    QRandomGenerator random(seed);
    QStringList texts;
    for (int n = 0; n < count; ++n) {
        QString text;
        for (int length = 1 + int(random.bounded(30)); length > 0; --length)
            text += alphabet[random.bounded(int(alphabet.size()))];
        texts << text;
    }
    return texts;
}

TEST(TextWidths, ABoundHoldsEveryTextItGivesOneAndNoneIsGivenWhereShapingDecides) {
    // Control characters draw as boxes, a tab as far as the next tab stop; a line break parts the text.
    for (const QFont& font : {QApplication::font(), boldFont()}) {
        TextWidths widths(font);
        const QString controls = QString("a%1b%2%3").arg(QChar(0x01), QChar(0x1b), QChar(0x7f)).repeated(3);
        const QStringList boxed = {controls, QString::fromLatin1("x\x81\x9fy"), "two\nlines\r\v\f", "a\tb\tc",
                                   "\t-O\tAA\t" + QString("-O").repeated(9) + "\tT.\t\t"};
        for (const QString& text :
             randomPlainTexts(2000, 7) + boxed + QStringList{QString("-O").repeated(30), "AAAA"}) {
            const qreal bound = widths.bound(text);
            ASSERT_GE(bound, 0) << text.toStdString();
            EXPECT_GE(bound, widths.exact(text)) << text.toStdString();
        }
        for (const QString& text :
             {QString::fromUtf8("\U0001F600"), QString::fromUtf8("नमस्ते"), QString::fromUtf8("สวัสดี"),
              QString::fromUtf8("e\u0301"), QString::fromUtf8("soft\u00ADhyphen")})
            EXPECT_LT(widths.bound(text), 0) << text.toStdString();
    }
}

// Columns of texts that sums of advances bound, the widest drawn one anywhere among them: the width found is
// never narrower than the widest drawn text, nor wider than the widest bound.
TEST(TextWidths, TheWidestOfBoundedTextsIsNeverNarrowerThanTheWidestDrawn) {
    TextWidths widths(QApplication::font());
    QList<QStringList> columns = {
        {"Lee, Ann", "Ray, Bob", "Fox, Cy", "Ng, Dee", "Park, Eve", "Lee, Ann Marie", "Ng, Al"},
        {"12/15/2026 09:05:31 AM", "01/05/2004 11:00:00 AM", "12/30/2003 10:00:00 PM", "10:30 AM", "IN", "OUT"},
        // Four texts that kerning narrows most, then a short one, then the widest drawn.
        {"T.T.T.T.T.T.T.T.T.T.", "T.T.T.T.T.T.T.T.T.T.", "T.T.T.T.T.T.T.T.T.T.", "T.T.T.T.T.T.T.T.T.T.", "1",
         "Yo, Yo, Yo, Yo, Yo,"},
    };
    for (quint32 seed = 1; seed <= 50; ++seed)
        columns << randomPlainTexts(3 + int(seed % 20), seed);
    for (const QStringList& texts : columns) {
        qreal drawn = 0, bounded = 0;
        for (const QString& text : texts) {
            drawn = std::max(drawn, widths.exact(text));
            bounded = std::max(bounded, widths.bound(text));
        }
        const qreal widest = widestOf(texts, widths);
        EXPECT_GE(widest, drawn) << texts.join(" | ").toStdString();
        EXPECT_LE(widest, bounded) << texts.join(" | ").toStdString();
    }
    EXPECT_EQ(widestOf({}, widths), 0);
}

// A text met again in one pass is measured once: texts made anew for every row, all of one length, often lie where
// the one before lay, and one text in plain and in bold rows has two widths.
TEST(TextWidths, APassNeverGivesOneTextTheWidthOfAnother) {
    TextWidths plain(QApplication::font());
    TextWidths bold(boldFont());
    // A plain text, and one that no sum bounds, so that it is drawn.
    for (const QString& text : {QString(8, u'W'), QString("W\u0301").repeated(4)}) {
        const QString narrow = QString(text).replace(u'W', u'i');
        for (qsizetype at : {0, 1, 500, 999}) {
            const qreal widest = widestText(1000, [&](qsizetype i) {
                const QString& like = i == at ? text : narrow;
                return MeasuredText{QString(like.constData(), like.size()), &plain};
            });
            EXPECT_GE(widest, plain.exact(text)) << text.toStdString() << " at " << at;
        }
    }
    const QString shared = "Lee, Ann Marie";
    const qreal mixed = widestText(100, [&](qsizetype i) { return MeasuredText{shared, i == 57 ? &bold : &plain}; });
    EXPECT_GE(mixed, bold.exact(shared));
}

} // namespace
