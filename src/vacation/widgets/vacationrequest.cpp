/*
 * Opens the current user's vacation: the request window when the database requires approval,
 * otherwise the entry editor's Add pane for the default user, modal to the parent.
 */
#include "vacation/widgets/vacationrequest.h"

#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "util/trap.h"
#include "vacation/widgets/entryeditor.h"
#include "vacation/widgets/frmSendVacationRequest.h"

void openVacationRequest(QWidget* parent) {
    trapped("openVacationRequest", [parent] {
        // The flag is read at each call, so a changed setting takes effect on the next open.
        if (gobjDBAdmin.mbVacationApprovalRequired)
            frmSendVacationRequest::showRequest();
        else
            vacationEntryEditor().formOpenAdd(gobjMyPreferences.strDefaultUser, parent);
    });
}
