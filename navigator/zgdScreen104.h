#pragma once

// Screen 104: its button 21333 leads to screen 106.

#include "navigator/zgdStepComponent.h"

class zgdScreen104 : public zgdStepComponent {
public:
    using zgdStepComponent::zgdStepComponent;

    uint16_t GetNextScreen() override;
};
