/*
 * Checks three login-related forms by name; any one of them being visible makes the result true.
 */
#include "startup/loginwindows.h"

#include "db/formtests.h"

bool isLoginWindowOpen() {
    return isFormVisible(QStringLiteral("frmDbSetupWizard")) || isFormVisible(QStringLiteral("frmAddUserWizard")) ||
           isFormVisible(QStringLiteral("frmSetDefaultUser"));
}
