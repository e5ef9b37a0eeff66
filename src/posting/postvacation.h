#pragma once

#include "posting/postresult.h"

#include <QString>

// What the vacation request window tells the user after sending.
inline const PostTexts kVacationRequestTexts{
    QStringLiteral("The vacation request has been sent."),
    QStringLiteral("The vacation request could not be sent.  Please try again.  If the problem persists, please "
                   "contact your Network Administrator.")};

// Stores a vacation request from the current user to an approver as one unread row, its message and memo
// enciphered under the approver's id and its dates as given, then announces it to the approver with the stored
// date and time sent. Refused, with nothing stored, when the approver is not a user.
PostOutcome sendVacationRequest(qint32 lngTo, const QString& strDateFrom, const QString& strDateTo,
                                const QString& strMessage, qint32 lngSetMemo, const QString& strMemo);
