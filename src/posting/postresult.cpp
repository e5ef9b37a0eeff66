/*
 * Maps a posting's outcome to the text its window shows and sends the notification once the rows
 * are stored. A failed notification still reports the rows as stored.
 */
#include "posting/postresult.h"

#include "net/sendNotification.h"

QString resultText(const PostOutcome& outcome, const PostTexts& texts) {
    return outcome.stored() ? texts.strSent : texts.strNotSent;
}

PostOutcome announceStored(qint32 lngStored, const QString& strRecipients, qint32 lngMode, const QString& strDate,
                           const QString& strTime, const QString& strSubject, const QString& strMessage) {
    const bool sent = sendNotification(strRecipients, lngMode, strDate, strTime, strSubject, strMessage);
    // Only the announced flag changes; lngStored passes through unchanged.
    return {sent ? PostResult::StoredAndAnnounced : PostResult::StoredNotAnnounced, lngStored};
}
