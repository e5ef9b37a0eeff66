#include "toolkit/widgets/textwidths.h"

#include <QCoreApplication>
#include <algorithm>
#include <memory>

namespace {

// How many of the widest bounds are drawn.
constexpr qsizetype kDrawn = 4;
// Not measured yet; a character that no sum of advances holds.
constexpr qreal kUnknown = -2;
constexpr qreal kUnbounded = -1;
constexpr int kAscii = 128;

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
    : m_metrics(font), m_primary(QRawFont::fromFont(font)), m_asciiPairs(kAscii * kAscii, float(kUnknown)) {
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
    const QChar* characters = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = characters[i].unicode();
        // The common case, a character met before, without a call.
        qreal width = c < m_latin1.size() ? m_latin1[c] : kUnknown;
        if (width < 0 && (width = advance(c)) < 0)
            return kUnbounded;
        sum += width;
        if (i > 0)
            sum += widening(characters[i - 1].unicode(), c);
    }
    return sum;
}

qreal widestText(qsizetype count, const std::function<MeasuredText(qsizetype)>& textAt) {
    QList<std::pair<qreal, qsizetype>> bounds;
    bounds.reserve(count);
    qreal widest = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const MeasuredText t = textAt(i);
        const qreal bound = t.widths->bound(t.text);
        if (bound >= 0)
            bounds.append({bound, i});
        else
            widest = std::max(widest, t.widths->exact(t.text));
    }
    // The widest bounds in order, one more than are drawn: that one holds for every text left.
    const qsizetype ordered = std::min(kDrawn + 1, bounds.size());
    const auto wider = [](const auto& a, const auto& b) { return a.first > b.first; };
    std::partial_sort(bounds.begin(), bounds.begin() + ordered, bounds.end(), wider);
    for (qsizetype i = 0; i < ordered && bounds[i].first > widest; ++i) {
        if (i == kDrawn)
            return bounds[i].first;
        const MeasuredText t = textAt(bounds[i].second);
        widest = std::max(widest, t.widths->exact(t.text));
    }
    return widest;
}
