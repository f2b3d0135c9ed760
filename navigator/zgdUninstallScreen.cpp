#include "navigator/zgdUninstallScreen.h"

#include "foundation/zccResString.h"
#include "navigator/navigatorconstants.h"
#include "shell/ztfMessage.h"

BEGIN_MESSAGE_MAP(zgdUninstallScreen, zgdStepComponent)
    ON_COMMAND(kCmdUninstall, OnUninstall)
END_MESSAGE_MAP()

void zgdUninstallScreen::OnUninstall() {
    ztfMessage(zccResString(static_cast<uint16_t>(kIdsUninstallHow)), MB_OK | MB_ICONINFORMATION);
}
