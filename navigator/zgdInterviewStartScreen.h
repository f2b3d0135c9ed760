#pragma once

// The interview step's first screen: its button 21080 starts the interview (screen 98), and its picture slides
// toward that button.

#include "navigator/zgdStepComponent.h"

class zgdInterviewStartScreen : public zgdStepComponent {
public:
    using zgdStepComponent::zgdStepComponent;

    uint16_t GetNextScreen() override;

protected:
    bool NextSlide(CPoint& at) const override;
};
