#pragma once

// The import step's first screen: its button 21334 leads to the conversion screen 202.

#include "navigator/zgdStepComponent.h"

class zgdImportStartScreen : public zgdStepComponent {
public:
    using zgdStepComponent::zgdStepComponent;

    uint16_t GetNextScreen() override;
};
