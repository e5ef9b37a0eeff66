#include "status/userpopup.h"

#include "db/modBrevantixGets.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/mainmenus.h"

QString gstrTargetUser;

bool isStatusAdministrator() {
    return gobjMyPreferences.intAdmin != 0;
}

void prepareUserPopUp(const QString& strName, bool bolRightClick) {
    const bool mayAct = strName == gobjMyPreferences.strDefaultUser || isStatusAdministrator();
    enableMenuItems({QStringLiteral("mnuPUIn"), QStringLiteral("mnuPUOut"), QStringLiteral("mnuPUDND"),
                     QStringLiteral("mnuPUVacation"), QStringLiteral("mnuPUIn15"), QStringLiteral("mnuPUIn30"),
                     QStringLiteral("mnuPUIn60"), QStringLiteral("mnuPUSetMemo"), QStringLiteral("mnuPUClearMemo")},
                    mayAct);
    gstrTargetUser = strName;
    const bool mayMail =
        gobjMyPreferences.lngUserID != -1 && gobjDBAdmin.bolSendEmailToEnabled && !getUserEmail(strName).isEmpty();
    mainMenus().setEnabled(QStringLiteral("mnuPUSendEmailTo"), mayMail);
    if (bolRightClick)
        mainMenus().setCaption(QStringLiteral("mnuPUControlsFor"), QStringLiteral("Controls For: ") + gstrTargetUser);
}
