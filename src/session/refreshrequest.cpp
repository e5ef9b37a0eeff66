/*
 * A Port holds the installed RefreshPass; its fallback is a plain RefreshPass, which redraws every
 * loaded window and ignores bolVisual.
 */
#include "session/refreshrequest.h"

#include "platform/forms.h"
#include "platform/port.h"

namespace {

RefreshPass g_windowsOnly;
Port<RefreshPass> g_pass{g_windowsOnly};

} // namespace

void RefreshPass::formRefreshAll(bool) {
    forms::refreshAll();
}

RefreshPass* setRefreshPass(RefreshPass* pass) {
    return g_pass.install(pass);
}

RefreshPass& refreshPass() {
    return g_pass.get();
}
