#pragma once

// The six steps as tabs: the steps' screens and commands, and the check marks of finished steps, animated once
// when the step is finished while it is the one shown.

#include "navigator/zgdTabStrip.h"

class zgdStepTabBar : public zgdTabStrip {
public:
    // Each cell of the check mark's animation stays this long.
    static constexpr DWORD kCheckFrameTime = 50;

    using zgdTabStrip::zgdTabStrip;

    zccStatus DrawDoneChecks(CDC* image) override;
    int StepOfScreen(uint16_t screen) const override;
    int MarkStepDone(CDC* image, uint16_t screen, BOOL animate) override;
    int CommandOfStep(int step) const override;
};
