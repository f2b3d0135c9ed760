#pragma once

// Which screen follows a screen and which comes before it: the library's record of the screen's id, three 16-bit
// words least significant byte first (next, previous, and one that nothing uses). A missing or short record leaves
// 100 for both, which shows the first screen.

#include "foundation/status.h"
#include "platform/kernel/wintypes.h"

#include <cstdint>

struct zgdScreenLinks {
    uint16_t next = 100;
    uint16_t previous = 100;
    uint16_t spare = 0;

    // kStatusNoLink when the record is missing or shorter than the three words.
    zccStatus Read(HMODULE library, uint16_t screen);
};
