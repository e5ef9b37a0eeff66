#include "toolkit/widgets/textwidths.h"

#include <QCoreApplication>
#include <QTextLayout>
#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

namespace {

// How many of the widest bounds are drawn.
constexpr qsizetype kDrawn = 4;
// Not measured yet; a character that no sum of advances holds.
constexpr qreal kUnknown = -2;
constexpr qreal kUnbounded = -1;
constexpr int kAscii = 128;
// The width a cell's size hint gives a line it does not wrap: the most its fixed-point widths hold.
constexpr qreal kUnlimitedLine = 0x7fffff;

// Per font key; emptied when the application ends, while the fonts they hold can still be let go.
QHash<QString, std::shared_ptr<TextWidths>>& fontWidths() {
    static auto* widths = new QHash<QString, std::shared_ptr<TextWidths>>;
    return *widths;
}

// Scripts that shaping draws character by character in the font's own advances, kerned.
bool isPlainScript(QChar::Script script) {
    switch (script) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
        return true;
    default:
        return false;
    }
}

// Characters drawn from their own advance: no control, format, mark or separator of lines.
bool isPlainCategory(QChar::Category category) {
    switch (category) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

// A control character other than a tab: drawn as a box of its own advance, whichever font has it. A line break
// parts the text, and each line is narrower than the sum of both.
bool isBoxedControl(QChar character) {
    return character.category() == QChar::Other_Control && character != u'\t';
}

} // namespace

TextWidths::TextWidths(const QFont& font)
    : m_font(font), m_metrics(font), m_primary(QRawFont::fromFont(font)),
      m_asciiPairs(kAscii * kAscii, float(kUnknown)) {
    m_latin1.fill(kUnknown);
}

TextWidths& TextWidths::of(const QFont& font) {
    if (fontWidths().isEmpty())
        qAddPostRoutine([] { fontWidths().clear(); });
    std::shared_ptr<TextWidths>& widths = fontWidths()[font.key()];
    if (!widths)
        widths = std::make_shared<TextWidths>(font);
    return *widths;
}

qreal TextWidths::measuredAdvance(char16_t c) const {
    const QChar character(c);
    // A tab moves on to the next tab stop, a whole stop's distance at the most; what follows it starts on a whole
    // pixel.
    if (character == u'\t')
        return m_metrics.horizontalAdvance(QString(character)) + 1;
    if (isBoxedControl(character))
        return m_metrics.horizontalAdvance(character);
    if (!isPlainScript(character.script()) || !isPlainCategory(character.category()) ||
        !m_primary.supportsCharacter(character))
        return kUnbounded;
    return m_metrics.horizontalAdvance(character);
}

qreal TextWidths::advance(char16_t c) {
    if (c < m_latin1.size()) {
        qreal& known = m_latin1[c];
        if (known == kUnknown)
            known = measuredAdvance(c);
        return known;
    }
    auto found = m_others.constFind(c);
    if (found == m_others.constEnd())
        found = m_others.insert(c, measuredAdvance(c));
    return *found;
}

qreal TextWidths::measuredWidening(char16_t first, char16_t second) {
    const QChar pair[] = {QChar(first), QChar(second)};
    return std::max(m_metrics.horizontalAdvance(QString(pair, 2)) - advance(first) - advance(second), qreal(0));
}

qreal TextWidths::widening(char16_t first, char16_t second) {
    if (first < kAscii && second < kAscii) {
        float& known = m_asciiPairs[first * kAscii + second];
        if (known < 0)
            known = float(measuredWidening(first, second));
        return known;
    }
    const quint32 key = quint32(first) << 16 | second;
    auto found = m_otherPairs.constFind(key);
    if (found == m_otherPairs.constEnd())
        found = m_otherPairs.insert(key, measuredWidening(first, second));
    return *found;
}

qreal TextWidths::bound(const QString& text) {
    qreal sum = 0;
    // The common case, characters and ASCII pairs met before, is read here without a call.
    const float* const asciiPairs = m_asciiPairs.data();
    const QChar* const begin = text.constBegin();
    const QChar* const end = text.constEnd();
    char16_t previous = 0;
    for (const QChar* at = begin; at != end; ++at) {
        const char16_t c = at->unicode();
        qreal width = c < m_latin1.size() ? m_latin1[c] : kUnknown;
        if (width < 0 && (width = advance(c)) < 0)
            return kUnbounded;
        sum += width;
        if (at != begin) {
            const float known = (previous | c) < kAscii ? asciiPairs[previous * kAscii + c] : float(kUnknown);
            sum += known >= 0 ? qreal(known) : widening(previous, c);
        }
        previous = c;
    }
    return sum;
}

qreal TextWidths::laidOut(const QString& text) const {
    // As a cell's display text: a line break parts lines.
    QTextLayout layout(QString(text).replace(u'\n', QChar::LineSeparator), m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(kUnlimitedLine);
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return widest;
}

namespace {

// A text's bound, and where no sum bounds it, its laid out width.
struct Measure {
    qreal bound = 0;
    qreal laidOut = 0;
};

Measure measureOf(const MeasuredText& t) {
    const qreal bound = t.widths->bound(t.text);
    return {bound, bound < 0 ? t.widths->laidOut(t.text) : 0};
}

// The measures of the texts met last in one pass, for columns that repeat a few names, days or groups over
// thousands of rows: each is measured once. A slot is picked by where the text's characters lie, which is cheap
// and the same for the rows that share one text; the text it holds is compared whole, and kept, so a slot never
// gives another text's measure.
class RecentMeasures {
public:
    // Up to 512 slots, fewer for fewer texts.
    explicit RecentMeasures(qsizetype texts)
        : m_bits(std::clamp(int(std::bit_width(quintptr(std::max(texts, qsizetype(1)) - 1))), 1, 9)),
          m_slots(std::size_t(1) << m_bits) {}

    Measure of(const MeasuredText& t) {
        // A text made for its row alone is met once, and keeping it would only hold its memory past the row:
        // only texts that rows share are kept.
        if (t.text.isDetached())
            return measureOf(t);
        // Fibonacci hashing spreads the heap's evenly spaced addresses over the slots.
        const quintptr place = quintptr(t.text.constData()) * quintptr(0x9E3779B97F4A7C15ull);
        Slot& slot = m_slots[place >> (8 * int(sizeof(quintptr)) - m_bits)];
        if (slot.widths != t.widths || slot.text != t.text)
            slot = {t.text, t.widths, measureOf(t)};
        return slot.measure;
    }

private:
    struct Slot {
        QString text;
        TextWidths* widths = nullptr;
        Measure measure;
    };
    int m_bits;
    std::vector<Slot> m_slots;
};

} // namespace

qreal widestText(qsizetype count, const std::function<MeasuredText(qsizetype)>& textAt) {
    std::vector<std::pair<qreal, qsizetype>> bounds;
    bounds.reserve(std::size_t(count));
    qreal widest = 0;
    RecentMeasures measures(count);
    for (qsizetype i = 0; i < count; ++i) {
        const Measure measure = measures.of(textAt(i));
        if (measure.bound >= 0)
            bounds.emplace_back(measure.bound, i);
        else
            widest = std::max(widest, measure.laidOut);
    }
    // The widest bounds in order, one more than are drawn: that one holds for every text left.
    const std::size_t ordered = std::min(std::size_t(kDrawn) + 1, bounds.size());
    const auto wider = [](const auto& a, const auto& b) { return a.first > b.first; };
    std::partial_sort(bounds.begin(), bounds.begin() + qsizetype(ordered), bounds.end(), wider);
    for (std::size_t i = 0; i < ordered && bounds[i].first > widest; ++i) {
        if (i == std::size_t(kDrawn))
            return bounds[i].first;
        const MeasuredText t = textAt(bounds[i].second);
        widest = std::max(widest, t.widths->exact(t.text));
    }
    return widest;
}
