#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <array>
#include <functional>
#include <vector>

// Widths of texts in one font. Shaping a text is costly, so a column of thousands of texts is bounded by adding
// up its characters' advances and its neighbouring characters' widenings (each measured once and kept), and only
// the texts that come near the widest are shaped.
class TextWidths {
public:
    explicit TextWidths(const QFont& font);

    // The widths of a font, kept until the application ends: each character and pair is measured once for all
    // grids and all their fits.
    static TextWidths& of(const QFont& font);

    // An upper bound of the width the text takes when drawn: each character's own advance plus what kerning adds
    // between neighbours (kerning that narrows and ligatures are left out). Negative where no such sum bounds the
    // text: a mark, a format character (a joiner, a soft hyphen), a character the font itself lacks (drawn from a
    // fallback font; control characters draw as boxes of their own advance, a tab as far as a whole tab stop) or
    // one of a script whose shaping joins or reorders characters.
    qreal bound(const QString& text);
    // The width the text takes when drawn, by its advance: for a text that a sum bounds.
    qreal exact(const QString& text) const { return m_metrics.horizontalAdvance(text); }
    // The width of the text laid out as a grid cell's size hint lays it out: each line apart, and a soft hyphen
    // that ends a line drawn as a hyphen (the advance leaves it out). For a text that no sum bounds.
    qreal laidOut(const QString& text) const;

private:
    // The advance of a character, measured when first met; negative where a sum of advances cannot hold it.
    qreal advance(char16_t c);
    qreal measuredAdvance(char16_t c) const;
    // What kerning adds between two characters (0 where it narrows), measured when the pair is first met.
    qreal widening(char16_t first, char16_t second);
    qreal measuredWidening(char16_t first, char16_t second);

    QFont m_font;
    QFontMetricsF m_metrics;
    QRawFont m_primary; // the font itself, without fallbacks
    std::array<qreal, 256> m_latin1;
    QHash<char16_t, qreal> m_others;
    std::vector<float> m_asciiPairs; // 128 by 128, negative until measured
    QHash<quint32, qreal> m_otherPairs;
};

// A text to measure and the widths of its font.
struct MeasuredText {
    QString text;
    TextWidths* widths;
};

// The width of the widest of `count` texts, `textAt(i)` giving each: every text bounded, the few widest bounds
// drawn, and the next bound taken for every text not drawn. Texts that no sum bounds are all laid out.
qreal widestText(qsizetype count, const std::function<MeasuredText(qsizetype)>& textAt);
