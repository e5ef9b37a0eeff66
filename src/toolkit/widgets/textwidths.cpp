#include "toolkit/widgets/textwidths.h"

#include <algorithm>

namespace {

// How many of the widest estimates are drawn.
constexpr qsizetype kDrawn = 4;

} // namespace

TextWidths::TextWidths(const QFont& font) : m_metrics(font) {
    m_latin1.fill(-1);
}

qreal TextWidths::advance(char16_t c) {
    if (c < m_latin1.size()) {
        qreal& known = m_latin1[c];
        if (known < 0)
            known = m_metrics.horizontalAdvance(QChar(c));
        return known;
    }
    const auto found = m_others.constFind(c);
    if (found != m_others.constEnd())
        return *found;
    // Half of a surrogate pair has no width of its own: count the widest character for it.
    const qreal width = QChar::isSurrogate(c) ? m_metrics.maxWidth() : m_metrics.horizontalAdvance(QChar(c));
    m_others.insert(c, width);
    return width;
}

qreal TextWidths::estimate(const QString& text) {
    qreal sum = 0;
    for (const QChar c : text) {
        // The common case, a character met before, without a call.
        const char16_t u = c.unicode();
        sum += u < m_latin1.size() && m_latin1[u] >= 0 ? m_latin1[u] : advance(u);
    }
    return sum;
}

qreal widestText(qsizetype count, const std::function<MeasuredText(qsizetype)>& textAt) {
    QList<std::pair<qreal, qsizetype>> estimates;
    estimates.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const MeasuredText t = textAt(i);
        estimates.append({t.widths->estimate(t.text), i});
    }
    const qsizetype drawn = std::min(kDrawn, estimates.size());
    const auto wider = [](const auto& a, const auto& b) { return a.first > b.first; };
    std::partial_sort(estimates.begin(), estimates.begin() + drawn, estimates.end(), wider);
    qreal widest = drawn < estimates.size() ? estimates[drawn].first : 0;
    for (qsizetype i = 0; i < drawn; ++i) {
        const MeasuredText t = textAt(estimates[i].second);
        widest = std::max(widest, t.widths->exact(t.text));
    }
    return widest;
}
