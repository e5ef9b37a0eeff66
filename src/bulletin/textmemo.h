#pragma once

#include <QHash>
#include <QString>
#include <deque>
#include <utility>

// A value worked out once per distinct text in one pass over a list. The rows of one read share one text per
// distinct value, so a text is first looked up by where its characters lie, which is cheap to hash, and only
// then by its characters. The texts looked up must stay alive and unchanged while the memo is used.
template <class Value> class TextMemo {
public:
    // The value for the text, made by `make(text)` the first time the text is met; it stays where it is.
    template <class Make> const Value& find(const QString& text, Make make) {
        const Place place{text.constData(), text.size()};
        if (const auto found = m_byPlace.constFind(place); found != m_byPlace.constEnd())
            return **found;
        auto known = m_byText.constFind(text);
        if (known == m_byText.constEnd())
            known = m_byText.insert(text, &m_values.emplace_back(make(text)));
        m_byPlace.insert(place, *known);
        return **known;
    }

private:
    using Place = std::pair<const QChar*, qsizetype>;
    QHash<Place, const Value*> m_byPlace;
    QHash<QString, const Value*> m_byText;
    std::deque<Value> m_values; // never moves what it holds
};
