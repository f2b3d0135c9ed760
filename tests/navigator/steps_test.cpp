// Which step a screen belongs to, which command opens a step, and which screens finish one.

#include "navigator/zgdSteps.h"

#include <gtest/gtest.h>

namespace {

// A range includes both ends: 113 is still step 1 and 114 is no step, which is 0. Screens 98 and
// 99 lie outside the hundreds of their steps 3 and 4, so dividing by 100 would not do.
TEST(NavigatorSteps, ScreensBelongToTheirStepsAndTheEdgesOfEachRangeCount) {
    const struct {
        uint16_t screen;
        int step;
    } cases[] = {{100, 0}, {101, 1}, {113, 1}, {114, 0}, {200, 0}, {201, 2}, {208, 2}, {98, 3},
                 {299, 0}, {300, 3}, {301, 3}, {302, 0}, {99, 4},  {401, 4}, {404, 4}, {405, 0},
                 {501, 5}, {511, 5}, {701, 6}, {704, 6}, {705, 0}, {97, 0},  {0, 0},   {801, 0}};
    for (const auto& entry : cases)
        EXPECT_EQ(MapScreenToStep(entry.screen), entry.step) << entry.screen;
}

// Steps 0 and 7 lie just outside the valid 1 to 6 and give -1.
TEST(NavigatorSteps, EachStepHasItsCommandAndItsFinishingScreens) {
    const int commands[] = {-1, 21010, 21011, 21005, 21006, 21012, 21013, -1};
    for (int step = 0; step <= 7; ++step)
        EXPECT_EQ(StepCommandId(step), commands[step]) << step;
    // Two screens finish each step. 801 finishes step 1 although MapScreenToStep puts it in no
    // step.
    const struct {
        uint16_t screen;
        int step;
    } finishing[] = {{105, 1}, {801, 1}, {208, 2}, {802, 2}, {301, 3}, {803, 3}, {404, 4}, {804, 4}, {511, 5},
                     {805, 5}, {704, 6}, {806, 6}, {104, 0}, {207, 0}, {300, 0}, {98, 0},  {703, 0}, {807, 0}};
    for (const auto& entry : finishing)
        EXPECT_EQ(StepFinishedBy(entry.screen), entry.step) << entry.screen;
}

} // namespace
