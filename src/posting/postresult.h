#pragma once

#include <QString>

// What became of a posting. A row that was stored stays stored, announced or not: the announcement is only a
// hint, and recipients find the row at their next refresh pass anyway, so a caller never posts it again.
enum class PostResult {
    StoredAndAnnounced, // every row stored, the notification sent
    StoredNotAnnounced, // every row stored, the notification failed
    Failed,             // no row stored, nothing announced
};

struct PostOutcome {
    PostResult result = PostResult::Failed;
    // Rows stored: one per recipient, or none after a failure.
    qint32 lngStored = 0;

    bool stored() const { return result != PostResult::Failed; }
    bool operator==(const PostOutcome&) const = default;
};

// The two texts a posting window shows after it posted.
struct PostTexts {
    QString strSent;
    QString strNotSent;
};

// The sent text once everything was stored, announced or not; else the not-sent text.
QString resultText(const PostOutcome& outcome, const PostTexts& texts);

// After every row was stored: sends the notification and tells whether it went out.
PostOutcome announceStored(qint32 lngStored, const QString& strRecipients, qint32 lngMode, const QString& strDate,
                           const QString& strTime, const QString& strSubject, const QString& strMessage);
