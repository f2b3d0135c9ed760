#pragma once

// Fences off DOS memory around the loading of an outside library, so that the library finds exactly a chosen
// amount of it: a reserve of 512-byte blocks is taken and handed back just before the load, every other DOS block
// is taken as filler, and all of it goes back once the library is loaded. Only on plain Windows 3.x.
//
//     zafDosMemoryReserve reserve(status, count);
//     if (status == 0) FreeDosBlocks(count);
//     LoadLibrary(...);              // the reserve goes out of scope afterwards

#include "foundation/status.h"

#include <cstdint>

class zafDosMemoryReserve {
public:
    static constexpr uint32_t kReserveBlock = 512;

    // The Windows platform as GetWindowsPlatform gives it: 1 is plain Windows 3.x.
    zafDosMemoryReserve(zccStatus& status, uint16_t count, uint16_t platform);
    zafDosMemoryReserve(zccStatus& status, uint16_t count);
    zafDosMemoryReserve(const zafDosMemoryReserve&) = delete;
    zafDosMemoryReserve& operator=(const zafDosMemoryReserve&) = delete;
    // Hands back all that is still taken, reserve first.
    ~zafDosMemoryReserve();
};

// Hands back up to `count` blocks of the reserve; the answer of the last GlobalDosFree, 0 when none was left.
uint16_t FreeDosBlocks(uint16_t count);
