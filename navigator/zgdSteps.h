#pragma once

// The six steps of the navigator and the screens that belong to each: Start, Import, Interview, the tax auditor,
// Print and Goal.

#include <cstdint>

inline constexpr int kStepCount = 6;

// The step of a screen, 0 for a screen of no step.
int MapScreenToStep(uint16_t screen);
// The command that opens a step, -1 for anything but 1 to 6.
int StepCommandId(int step);
// The step that reaching the screen finishes, 0 for a screen that finishes none.
int StepFinishedBy(uint16_t screen);
