/*
 * Keeps this client's view of the automation token in the globals and broadcasts its changes to
 * user "0". claimToken, refreshToken and releaseToken broadcast first and change state only when
 * that succeeded. tokenClaimedBy, clearToken and tokenRefreshedAt record what other clients
 * announce. applyTokenRules uses tokenAge, measured from the refresh moment, to decide whether
 * this holder refreshes or this client claims. updateTokenHolder derives gbolTokenHolder from the
 * known holder id.
 */
#include "net/token.h"

#include "net/notificationmode.h"
#include "net/replayguard.h"
#include "net/sendNotification.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "session/classMyPreferences.h"
#include "util/textutil.h"
#include "util/timeunits.h"

#include <limits>

qint32 glngTokenHolderID = 0;
QString gstrTokenDate;
QString gstrTokenTime;
QString gstrTokenRefreshDate;
QString gstrTokenRefreshTime;
bool gbolTokenHolder = false;

namespace {

const QString kEverybody = QStringLiteral("0");
constexpr qint32 kRefreshAfterMinutes = 15;
constexpr qint32 kTakeOverAfterMinutes = 25;

bool broadcast(NotificationMode mode, const QString& strDate, const QString& strTime, const QString& strMessage) {
    return sendNotification(kEverybody, modeNumber(mode), strDate, strTime, QString(), strMessage);
}

// Minutes since the last claim or refresh; 0 when none is known. One that cannot be read, or that is dated further
// ahead of this clock than clocks drift apart, holds the token for nobody: it counts as long past.
qint32 tokenAge() {
    if (gstrTokenRefreshDate.isEmpty() && gstrTokenRefreshTime.isEmpty())
        return 0;
    const QString moment = gstrTokenRefreshDate + QLatin1Char(' ') + gstrTokenRefreshTime;
    const auto at = datetext::parse(nullToTrimmedText(Variant(moment)));
    // This returns the largest qint32, so both the 15-minute and the 25-minute limits count as
    // passed.
    if (!at || *at > now().addSecs(kClockDriftMinutes * 60))
        return std::numeric_limits<qint32>::max();
    return getElapsedTime(moment, tfMinutes);
}

} // namespace

bool claimToken() {
    const QDateTime moment = now();
    const QString date = datetext::date(moment.date());
    const QString time = datetext::time(moment.time());
    if (!broadcast(NotificationMode::TokenClaim, date, time, QStringLiteral("ClaimToken")))
        return false;
    // A claim also sets the refresh moment, so tokenAge restarts from this claim.
    tokenClaimedBy(gobjMyPreferences.lngUserID, date, time);
    gbolTokenHolder = true;
    return true;
}

bool refreshToken(const QString& strDate, const QString& strTime) {
    // Sent as a claim, so that a client that missed the claim learns the holder again.
    if (!broadcast(NotificationMode::TokenClaim, strDate, strTime, QStringLiteral("RefreshToken")))
        return false;
    // Only the refresh moment moves; the holder id and the claim date stay as they were.
    tokenRefreshedAt(strDate, strTime);
    return true;
}

bool releaseToken() {
    const QDateTime moment = now();
    if (!broadcast(NotificationMode::TokenRelease, datetext::date(moment.date()), datetext::time(moment.time()),
                   QStringLiteral("ReleaseToken")))
        return false;
    gbolTokenHolder = false;
    clearToken();
    return true;
}

void tokenClaimedBy(qint32 lngHolderID, const QString& strDate, const QString& strTime) {
    glngTokenHolderID = lngHolderID;
    gstrTokenDate = strDate;
    gstrTokenTime = strTime;
    tokenRefreshedAt(strDate, strTime);
}

void clearToken() {
    forgetTokenHolder();
    gstrTokenRefreshDate.clear();
    gstrTokenRefreshTime.clear();
}

void tokenRefreshedAt(const QString& strDate, const QString& strTime) {
    gstrTokenRefreshDate = strDate;
    gstrTokenRefreshTime = strTime;
}

void forgetTokenHolder() {
    // -1 stands for no holder; isTokenHolder never matches it.
    glngTokenHolderID = -1;
    gstrTokenDate.clear();
    gstrTokenTime.clear();
}

void applyTokenRules() {
    // A holder never claims. It refreshes only when the age is past the limit: 16 minutes
    // refreshes, exactly 15 does not.
    if (gbolTokenHolder) {
        if (tokenAge() > kRefreshAfterMinutes) {
            const QDateTime moment = now();
            refreshToken(datetext::date(moment.date()), datetext::time(moment.time()));
        }
        return;
    }
    // Both 0, before the first connect, and -1 count as no holder. After a successful claim the
    // refresh moment is now, so the 25-minute check below does not fire again.
    if (glngTokenHolderID <= 0)
        claimToken();
    // Example: holder 7 last refreshed 26 minutes ago gives 26 > 25, so this client claims the
    // token.
    if (tokenAge() > kTakeOverAfterMinutes)
        claimToken();
}

bool isTokenHolder(qint32 lngUserID) {
    return glngTokenHolderID != -1 && glngTokenHolderID == lngUserID;
}

void updateTokenHolder() {
    gbolTokenHolder = isTokenHolder(gobjMyPreferences.lngUserID);
}
