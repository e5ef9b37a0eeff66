#pragma once

#include "posting/postresult.h"

#include <QString>
#include <array>

// What the phone message window tells the user after sending.
inline const PostTexts kPhoneMessageTexts{
    QStringLiteral("The phone message has been sent."),
    QStringLiteral("The phone message could not be sent.  Please try again.  If the problem persists, please "
                   "contact your Network Administrator.")};

// A phone message taken for a user.
struct PhoneMessage {
    qint32 lngForUserID = 0; // the recipient
    QString strFromLine1;    // who called, two lines
    QString strFromLine2;
    // Date and time of the call: a text that reads as a date and time, or a date, a blank and a time as typed.
    QString strCalledAt;
    QString strPhone;
    QString strMobile;
    QString strFax;
    QString strMessage;
    QString strExtension;
    // The request boxes, 0 or 1: "Please call", "Returned your call", "Will call back", "Left a message",
    // "Urgent", "Stopped by", and two without a visible box.
    std::array<qint32, 8> lngChecks{};
};

// Stores the message as one unread row signed by the current user, its texts enciphered under the recipient's
// id, then announces it to the recipient with the stored called-on date and called-at time. A time that does not
// read as one is stored as typed, cut to its column. Refused, with nothing stored, when the recipient is not a
// user or the called-at text holds no date.
PostOutcome sendPhoneMessage(const PhoneMessage& message);
