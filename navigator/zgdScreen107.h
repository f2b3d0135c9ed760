#pragma once

// Screen 107: its picture slides right and down.

#include "navigator/zgdStepComponent.h"

class zgdScreen107 : public zgdStepComponent {
public:
    using zgdStepComponent::zgdStepComponent;

protected:
    bool NextSlide(CPoint& at) const override;
};
