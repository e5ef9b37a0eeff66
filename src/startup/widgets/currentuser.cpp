#include "startup/widgets/currentuser.h"

#include "db/dbconnection.h"
#include "db/modBrevantixGets.h"
#include "db/passwordandconnection.h"
#include "platform/boxes.h"
#include "platform/passwordverifier.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/runstate.h"
#include "startup/applyPreferences.h"
#include "startup/loginwindows.h"
#include "startup/menurules.h"
#include "startup/profile.h"
#include "startup/startupports.h"
#include "startup/widgets/frmLogin.h"
#include "util/trap.h"

namespace {

const QString kSystem = QStringLiteral("<SYSTEM>");
const QString kNoUser = QStringLiteral("<NO USER>");
const QString kUnknown = QStringLiteral("<UNKOWN>");

bool isSpecialName(const QString& name) {
    return name == kSystem || name == kNoUser || name == kUnknown || name.isEmpty();
}

// The name from the profile and the last id, as the user list has it; "" when
// nobody could be settled.
QString resolveName() {
    QString& name = gobjMyPreferences.strDefaultUser;
    qint32& id = gobjMyPreferences.lngUserID;
    const QString profileName = name;
    name = normalizeUserName(name);
    if (id <= 0 && getUserName(id) != kUnknown)
        name = getUserName(id);
    id = getUserID(name);
    if (id == -1 && !gobjDBAdmin.bolNoUserEnabled) {
        msgBox(kNoUser + QStringLiteral(" logins are disabled."), BoxButtons::OK, BoxIcon::Exclamation);
        id = -3;
    }
    if (id == -2 || id == -3) {
        // A name that matches nobody reads "<UNKOWN>" by now: the message names the
        // one the profile gave.
        const QString missing = name == kUnknown ? profileName : name;
        if (!isSpecialName(missing))
            msgBox(QStringLiteral("Error: The user, \"") + missing +
                       QStringLiteral("\" could not be found in the database."),
                   BoxButtons::OK, BoxIcon::Critical);
        if (getUserCount() == 0) {
            msgBox(QStringLiteral("There are no users set up in the database.  Click "
                                  "'OK' to run the Add User "
                                  "Wizard."),
                   BoxButtons::OK, BoxIcon::Exclamation);
            startupWindows().requiredWizard();
        }
        name = startupWindows().setDefaultUser(true);
    }
    return name;
}

bool passwordRequired(const QString& name, qint32 id) {
    bool required = false;
    switch (gobjDBAdmin.intPasswordSettings) {
    case 1:
        required = true;
        break;
    case 2:
        required = false;
        break;
    default:
        required = getUserPasswordEnabled(name) != 0;
    }
    // "<SYSTEM>" has the database password, whatever the policy.
    if (id == 0 && !gobjDBAdmin.strDBPassword.isEmpty())
        required = true;
    return required;
}

// False when the password was asked and not confirmed.
bool settlePassword(qint32 id) {
    const bool enabling = gbolEnablingPassword && id >= 1;
    if (!gobjMyPreferences.mbEnablePassword) {
        // A password set for the option the preferences dialog is turning on belongs to it.
        if (id >= 1 && !enabling && !getUserPasswordVerifier(id).isEmpty())
            clearPassword(id);
        return true;
    }
    if (getUserPasswordVerifier(id).isEmpty()) {
        msgBox(QStringLiteral("This user has the password option enabled but no "
                              "password has been specified.  "
                              "Please set a password now."),
               BoxButtons::OK, BoxIcon::Exclamation);
        startupWindows().modifyPassword(id);
        // Refused while turning the option on: the option goes back off rather than stand without a password.
        if (enabling && getUserPasswordVerifier(id).isEmpty()) {
            clearPasswordOption(id);
            gobjMyPreferences.mbEnablePassword = false;
            return true;
        }
    }
    // The remembered verifier is the stored one while the password is unchanged.
    const bool remembered = passwordverifier::constantTimeEquals(gobjMyPreferences.strPassword.toUtf8(),
                                                                 getUserPasswordVerifier(id).toUtf8());
    return remembered || frmLogin::loginPrompt(id);
}

} // namespace

bool loginDefaultUser() {
    try {
        if (isLoginWindowOpen())
            return false;
        const QString name = resolveName();
        if (name.isEmpty())
            return false;
        gobjMyPreferences.strDefaultUser = name;
        const qint32 id = getUserID(name);
        gobjMyPreferences.lngUserID = id;
        gobjMyPreferences.intAdmin = getUserAdminLevel(name);
        gobjMyPreferences.mbEnablePassword = passwordRequired(name, id);
        const bool applied = applyPreferences();
        if (!settlePassword(id))
            return false;
        applyMenuRule(MenuRule::Login, currentMenuRuleState(false));
        setGlobalRecordsetsMessages();
        saveProfile();
        return applied;
    } catch (...) {
        traceFailure("loginDefaultUser");
        return false;
    }
}
