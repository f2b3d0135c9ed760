/*
 * Leads to screen 202 once the screen's own import button has ended it.
 */
#include "navigator/zgdImportStartScreen.h"

#include "navigator/navigatorconstants.h"

uint16_t zgdImportStartScreen::GetNextScreen() {
    if (m_done && m_exit == kCmdImportStart)
        return 202;
    return zgdStepComponent::GetNextScreen();
}
