#pragma once

// The goal step's last screen. Its button 21335 only says how the program is removed; it starts nothing, touches
// no window of another program and leaves the return's changes as they are.

#include "navigator/zgdStepComponent.h"

class zgdUninstallScreen : public zgdStepComponent {
public:
    using zgdStepComponent::zgdStepComponent;

protected:
    void OnUninstall();

    DECLARE_MESSAGE_MAP()
};
