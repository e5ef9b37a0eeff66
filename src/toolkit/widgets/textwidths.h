#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <array>
#include <functional>

// Widths of texts in one font. Shaping a text is costly, so a column of thousands of texts is measured by adding
// up each character's advance (kept per character) and shaping only the texts that come near the widest.
class TextWidths {
public:
    explicit TextWidths(const QFont& font);

    // The sum of the characters' own advances, without kerning.
    qreal estimate(const QString& text);
    // The width the text takes when drawn.
    qreal exact(const QString& text) const { return m_metrics.horizontalAdvance(text); }

private:
    qreal advance(char16_t c);

    QFontMetricsF m_metrics;
    std::array<qreal, 256> m_latin1;
    QHash<char16_t, qreal> m_others;
};

// A text to measure and the widths of its font.
struct MeasuredText {
    QString text;
    TextWidths* widths;
};

// The width of the widest of `count` texts, `textAt(i)` giving each: every text estimated, the few widest
// estimates drawn. Kerning and ligatures only narrow Latin text, so the next estimate bounds every text not drawn.
qreal widestText(qsizetype count, const std::function<MeasuredText(qsizetype)>& textAt);
