/*
 * Reads a received vacation request from the shared requests recordset and carries out its answer.
 * answerVacationRequest books the schedule (for an approval), sends the reply note and deletes the
 * request, in that order. It records each finished step in the caller's AnswerProgress, so a retry
 * after a failure skips what already succeeded.
 */
#include "vacation/receivedrequest.h"

#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "db/updatesql.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "net/knownuser.h"
#include "posting/postboard.h"
#include "posting/postnotes.h"
#include "session/classMyPreferences.h"
#include "util/trap.h"
#include "vacation/approvalgroup.h"

namespace {

QString cipheredText(const Recordset& rs, const classTableFields& field, qint32 lngCode) {
    return decodeFromDB(rs.field(field.strName), field.lngID, std::nullopt, std::nullopt, lngCode).toString();
}

VacationRequest readRequest(const Recordset& rs) {
    VacationRequest r;
    r.lngID = decodeField(rs, fieldV3).toInt32().value_or(-1);
    r.lngRequesterID = decodeField(rs, fieldV2).toInt32().value_or(-1);
    r.lngRecipientID = decodeField(rs, fieldV11).toInt32().value_or(-1);
    r.strDateFrom = decodeField(rs, fieldV8).toString();
    r.strDateTo = decodeField(rs, fieldV10).toString();
    // The message and memo are deciphered with the recipient id as their code, so that id must be
    // read first.
    r.strMessage = cipheredText(rs, fieldV5, r.lngRecipientID);
    r.strMemo = cipheredText(rs, fieldV4, r.lngRecipientID);
    // Any nonzero stored flag becomes 1, so intSetMemo holds only 0 or 1.
    r.intSetMemo = decodeField(rs, fieldV7).toInt32().value_or(0) != 0 ? 1 : 0;
    r.strTimeSent = decodeField(rs, fieldV9).toString();
    r.strDateSent = decodeField(rs, fieldV1).toString();
    r.bolRead = decodeField(rs, fieldV6).toInt32().value_or(0) != 0;
    return r;
}

} // namespace

std::optional<VacationRequest> findVacationRequest(qint32 lngVRID) {
    return trapped("findVacationRequest", std::optional<VacationRequest>(), [lngVRID] {
        Recordset rs = grsVacationRequests.clone();
        rs.setFilter(filterNumber(fieldV3, lngVRID));
        // Only the first row that matches the id is read.
        return rs.eof() ? std::optional<VacationRequest>() : readRequest(rs);
    });
}

bool markVacationRequestRead(qint32 lngVRID) {
    const QString sql = trapped("markVacationRequestRead", QString(), [lngVRID] {
        QString update = buildUpdateSQL(0, QString(), tableV.strName);
        update = buildUpdateSQL(2, update, fieldV3.strName + QStringLiteral(" = ") + sqlNumber(fieldV3, lngVRID));
        return buildUpdateSQL(1, update, fieldV6.strName + QStringLiteral(" = ") + sqlNumber(fieldV6, 1));
    });
    // An empty statement means building it failed and the failure was traced, so nothing runs.
    return !sql.isEmpty() && executeSQL(sql);
}

QString vacationReplyText(const QString& strDateFrom, const QString& strDateTo, bool bolApproved,
                          const QString& strReplier, const QString& strReply) {
    QString text = QStringLiteral("Your vacation request for the period of ") + strDateFrom + QStringLiteral(" to ") +
                   strDateTo +
                   (bolApproved ? QStringLiteral(" has been approved.") : QStringLiteral(" has been denied."));
    // Without words from the replier, the note is only the decision sentence, with no blank line
    // or "Message from".
    if (!strReply.isEmpty())
        text += QStringLiteral("\r\n\r\nMessage from ") + strReplier + QStringLiteral(":\r\n") + strReply;
    return text;
}

AnswerResult answerVacationRequest(const VacationRequest& request, bool bolApproved, const QString& strReply,
                                   AnswerProgress& progress, const AnswerSteps& steps) {
    // The stored requester, not a name that may have changed or been taken by someone else, and as the database
    // knows the users now.
    trapped("answerVacationRequest", [] { grsUsersByGroup.requery(); });
    // Once the note is stored the requester is no longer checked, so a retry can still delete the
    // request after that user was removed.
    if (!progress.bolNoted && !isKnownUser(request.lngRequesterID))
        return AnswerResult::NoRequester;
    if (bolApproved && !progress.bolBooked) {
        // The approver check comes before any write and is repeated on each retry until the
        // booking succeeds; a denial skips it.
        if (!isVacationApprover(gobjMyPreferences.lngUserID))
            return AnswerResult::NotAnApprover;
        if (!addVacationSchedule(request.lngRequesterID, request.strDateTo, request.strDateFrom, request.intSetMemo,
                                 request.strMemo, 0))
            return AnswerResult::BookingFailed;
        // The step is recorded before its callback runs, so a retry never books a second schedule
        // row.
        progress.bolBooked = true;
        if (steps.afterBooking)
            steps.afterBooking();
    }
    if (!progress.bolNoted) {
        const QString text = vacationReplyText(request.strDateFrom, request.strDateTo, bolApproved,
                                               gobjMyPreferences.strDefaultUser, strReply);
        // A note that was stored reaches the requester at his next pass even when its announcement failed.
        if (!sendNote(QString::number(request.lngRequesterID), kVacationReplySubject, text).stored())
            return AnswerResult::NoteFailed;
        progress.bolNoted = true;
        if (steps.afterNote)
            steps.afterNote();
    }
    // A failed deletion leaves every earlier step recorded, so answering again retries only the
    // deletion.
    if (!deleteVacationRequest(request.lngID))
        return AnswerResult::DeleteFailed;
    return AnswerResult::Done;
}
