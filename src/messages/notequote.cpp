/*
 * Builds the subject and the quoted block for a reply to, or a forward of, an earlier note.
 */
#include "messages/notequote.h"

#include "platform/datetext.h"

QString prefixedSubject(const QString& strSubject, const QString& strPrefix) {
    // With the prefix "RE:", "RE: Lunch" stays as it is, while "re: Lunch" becomes "RE: re:
    // Lunch".
    if (strSubject.startsWith(strPrefix, Qt::CaseSensitive))
        return strSubject;
    return strPrefix + QLatin1Char(' ') + strSubject;
}

QString quoteBlock(const QString& strSender, const QString& strDateTime, const QString& strMessage) {
    const auto sent = datetext::parse(strDateTime);
    // A text that does not parse is quoted unchanged rather than dropped.
    const QString when = sent ? datetext::dateTime(*sent) : strDateTime;
    const QString lineBreak = QStringLiteral("\r\n");
    return lineBreak + lineBreak + QStringLiteral("Sent by: ") + strSender + QStringLiteral(" on/at: ") + when +
           QStringLiteral(" -- ") + lineBreak + QLatin1Char('>') + strMessage + QLatin1Char('<');
}
