/*
 * Checks addresses before they reach the shell. Web addresses are parsed strictly and must be http
 * or https with a host. Mail addresses pass a character filter and are built into a mailto URL.
 * The two open functions hand only accepted URLs to the shell.
 */
#include "platform/weblinks.h"

#include "platform/shell.h"

#include <QUrlQuery>

std::optional<QUrl> webAddressUrl(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return std::nullopt;
    return url;
}

bool isValidEmailAddress(const QString& address) {
    static const QString forbidden = QStringLiteral("?&#%<>\"");
    if (address.count(QLatin1Char('@')) != 1 || address.startsWith(QLatin1Char('@')) ||
        address.endsWith(QLatin1Char('@')))
        return false;
    for (const QChar c : address)
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            forbidden.contains(c))
            return false;
    return true;
}

std::optional<QUrl> mailtoUrl(const QString& address, const QString& subject) {
    if (!isValidEmailAddress(address))
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    // An empty subject adds no query; otherwise it goes in as one subject item, encoded by
    // QUrlQuery.
    if (!subject.isEmpty()) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("subject"), subject);
        url.setQuery(query);
    }
    if (!url.isValid())
        return std::nullopt;
    return url;
}

bool openWebAddress(const QString& text) {
    const std::optional<QUrl> url = webAddressUrl(text);
    // The shell is called only for an accepted URL.
    return url && shell().openUrl(*url);
}

bool openMailTo(const QString& address, const QString& subject) {
    const std::optional<QUrl> url = mailtoUrl(address, subject);
    return url && shell().openUrl(*url);
}
