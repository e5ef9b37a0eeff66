#pragma once

#include <QString>
#include <functional>
#include <optional>

// One vacation request sent to the current user (a row of table V in grsVacationRequests), and what answering
// it writes.
struct VacationRequest {
    qint32 lngID = -1;          // V3
    qint32 lngRequesterID = -1; // V2
    qint32 lngRecipientID = -1; // V11, the cipher code of the message and the memo
    QString strDateFrom;        // V8 and V10 as stored
    QString strDateTo;
    QString strMessage;
    QString strMemo;
    qint32 intSetMemo = 0;
    QString strTimeSent;
    QString strDateSent;
    bool bolRead = false;
};

// The request among the current user's requests as last read; nothing when it is not there or on a failure.
std::optional<VacationRequest> findVacationRequest(qint32 lngVRID);

// Marks the request read in the database; false (after the statement's own box) when that failed.
bool markVacationRequestRead(qint32 lngVRID);

// The note that answers a request: the sentence of the decision, and after a blank line the replier's words when
// there are any.
inline const QString kVacationReplySubject = QStringLiteral("RE: Vacation Request");
QString vacationReplyText(const QString& strDateFrom, const QString& strDateTo, bool bolApproved,
                          const QString& strReplier, const QString& strReply);

// How far an answer got. An answer goes schedule (approval only), note, deletion of the request; each step runs
// once: after a failure, answering again goes on from the step that failed.
struct AnswerProgress {
    bool bolBooked = false;
    bool bolNoted = false;
};

enum class AnswerResult {
    Done,          // every step ran; the request is gone
    NotAnApprover, // approval refused: the current user is not in the approval group; nothing written
    NoRequester,   // the requester is no longer a user; nothing written
    BookingFailed, // nothing written
    NoteFailed,    // the schedule row, when approved, stays
    DeleteFailed,  // the note was sent
};

// What the answering window does between the steps: after the schedule row was stored (the vacation
// auto-update and a refresh pass), and after the note was stored (its confirmation). Each runs once.
struct AnswerSteps {
    std::function<void()> afterBooking;
    std::function<void()> afterNote;
};

// Answers the request from the current user. Approving needs the current user in the approval group, asked
// before the booking; denying needs nothing. The request is taken by its stored requester's id.
AnswerResult answerVacationRequest(const VacationRequest& request, bool bolApproved, const QString& strReply,
                                   AnswerProgress& progress, const AnswerSteps& steps = {});
