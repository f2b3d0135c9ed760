/*
 * Answers from one table which step a screen belongs to, which command opens a step and which
 * screens finish it. The functions only read the table, and 0 stands for no step.
 */
#include "navigator/zgdSteps.h"

#include "navigator/navigatorconstants.h"

namespace {

struct StepScreens {
    uint16_t first;
    uint16_t last;
    // Two screens outside the range that belong to the step as well (0: none).
    uint16_t extra[2];
    unsigned command;
    // Reaching either finishes the step.
    uint16_t finishing[2];
};

// The position gives the step number: entry 0 is step 1. The ranges do not overlap, so the order
// of the search does not matter.
constexpr StepScreens kSteps[kStepCount] = {
    {101, 113, {0, 0}, kCmdStepStart, {105, 801}},      {201, 208, {0, 0}, kCmdStepImport, {208, 802}},
    {300, 301, {98, 0}, kCmdStepInterview, {301, 803}}, {401, 404, {99, 0}, kCmdStepAuditor, {404, 804}},
    {501, 511, {0, 0}, kCmdStepPrint, {511, 805}},      {701, 704, {0, 0}, kCmdStepGoal, {704, 806}},
};

} // namespace

int MapScreenToStep(uint16_t screen) {
    for (int step = 1; step <= kStepCount; ++step) {
        const StepScreens& range = kSteps[step - 1];
        // Screen 98 lies outside 300 to 301 but gives step 3 through extra[0]. Screen 0 is
        // excluded because 0 marks an empty entry.
        if ((screen >= range.first && screen <= range.last) || (screen != 0 && screen == range.extra[0]))
            return step;
    }
    return 0;
}

int StepCommandId(int step) {
    return step >= 1 && step <= kStepCount ? static_cast<int>(kSteps[step - 1].command) : -1;
}

int StepFinishedBy(uint16_t screen) {
    for (int step = 1; step <= kStepCount; ++step) {
        // Screen 803 finishes step 3 although MapScreenToStep gives 0 for it.
        if (screen == kSteps[step - 1].finishing[0] || screen == kSteps[step - 1].finishing[1])
            return step;
    }
    return 0;
}
