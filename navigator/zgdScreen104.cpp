/*
 * Leads on to screen 106 when kCmdFinanceImport ended the screen, otherwise wherever the base
 * class decides.
 */
#include "navigator/zgdScreen104.h"

#include "navigator/navigatorconstants.h"

uint16_t zgdScreen104::GetNextScreen() {
    if (m_done && m_exit == kCmdFinanceImport)
        return 106;
    return zgdStepComponent::GetNextScreen();
}
