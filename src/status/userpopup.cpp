/*
 * Stores the pressed name for the pop-up commands and readies that menu through the shared menu
 * rules, passing the name and whether it has an e-mail address.
 */
#include "status/userpopup.h"

#include "db/modBrevantixGets.h"
#include "session/classMyPreferences.h"
#include "startup/menurules.h"

QString gstrTargetUser;

bool isStatusAdministrator() {
    // Any non-zero admin level counts here.
    return gobjMyPreferences.intAdmin != 0;
}

void prepareUserPopUp(const QString& strName, bool bolRightClick) {
    gstrTargetUser = strName;
    MenuRuleState state = currentMenuRuleState(true);
    state.popUpTarget = strName;
    state.popUpTargetHasEmail = !getUserEmail(strName).isEmpty();
    QList<MenuChange> changes = menuRuleChanges(MenuRule::UserPopUp, state);
    // The caption names the user only when the menu opens.
    if (!bolRightClick)
        for (MenuChange& change : changes)
            change.caption.reset();
    applyMenuChanges(changes);
}
