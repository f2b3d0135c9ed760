#pragma once

// Screens 501, 509 and 511 of the print step: their buttons print the return without the print dialog, for filing
// (21335, 21336) or as the copy for the records (21337, 21338), all forms or those chosen; a run that printed ends
// the screen. Button 21064 leads to the auditor's questions (screen 99).

#include "navigator/zgdStepComponent.h"

class zflFormsPrintJob;

class zgdPrintScreen : public zgdStepComponent {
public:
    zgdPrintScreen(uint16_t screen, zgdAreaComponent& page);

    uint16_t GetNextScreen() override;

protected:
    void OnPrint(UINT command);

    DECLARE_MESSAGE_MAP()

private:
    zflFormsPrintJob* m_job = nullptr;
};
