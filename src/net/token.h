#pragma once

#include <QString>

// The automation token: the one client that runs the jobs that change data for everybody. Whoever claimed it
// last holds it; claims, refreshes and releases are broadcast to every user, and each client keeps its own view.
extern qint32 glngTokenHolderID;     // the holder's user id as last learned; -1 none, 0 before the first connect
extern QString gstrTokenDate;        // the last claim made or received, "mm/dd/yyyy"; "" for none
extern QString gstrTokenTime;        // its time, "hh:nn:ss AMPM"
extern QString gstrTokenRefreshDate; // the holder's last claim or refresh, made or received
extern QString gstrTokenRefreshTime;
extern bool gbolTokenHolder; // this client holds the token and runs the holder's jobs

// Each broadcasts and, only when that succeeded, changes the state; true when it was broadcast.
bool claimToken();
bool refreshToken(const QString& strDate, const QString& strTime);
bool releaseToken();

// What a token datagram from another computer tells: who claimed or refreshed it and when; that nobody holds
// it; that the holder refreshed it.
void tokenClaimedBy(qint32 lngHolderID, const QString& strDate, const QString& strTime);
void clearToken();
void tokenRefreshedAt(const QString& strDate, const QString& strTime);

// What the main window does with the token.
// Connect and disconnect (the disconnect after its release): no holder known, no claim.
void forgetTokenHolder();
// Each refresh timer tick while connected: the holder refreshes after 15 minutes; another client claims when it
// knows no holder, or when the last claim or refresh is more than 25 minutes old.
void applyTokenRules();
// Whether the known holder is that user; never while no holder is known, so that "<NO USER>" (-1) does not take
// "nobody" for itself.
bool isTokenHolder(qint32 lngUserID);
// Each refresh pass, after the settings reload: this client holds the token when the known holder is its user.
void updateTokenHolder();
