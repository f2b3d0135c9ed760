#include "platform/kernel/memory.h"
#include "shell/zafDosMemoryReserve.h"
#include "uikit/zafDrawingResources.h"

#include <gmock/gmock.h>

namespace {

// How much DOS memory can still be had, in 16-byte paragraphs, taking it and giving it back again.
size_t FreeDosParagraphs() {
    std::vector<UINT> taken;
    for (UINT selector; (selector = LOWORD(GlobalDosAlloc(16))) != 0;)
        taken.push_back(selector);
    for (const UINT selector : taken)
        GlobalDosFree(selector);
    return taken.size();
}

TEST(DosMemoryReserve, LeavesExactlyTheReserveForTheLibraryAndGivesEverythingBack) {
    const size_t before = FreeDosParagraphs();
    for (const uint16_t count : {uint16_t{3}, uint16_t{0}}) {
        zccStatus status = kStatusOk;
        {
            const zafDosMemoryReserve reserve(status, count, 1);
            EXPECT_EQ(FreeDosParagraphs(), 0u) << count;
            FreeDosBlocks(count);
            // What the library would find: the reserve and nothing else.
            EXPECT_EQ(FreeDosParagraphs(), count * zafDosMemoryReserve::kReserveBlock / 16) << count;
        }
        EXPECT_EQ(FreeDosParagraphs(), before) << count;
    }
}

TEST(DosMemoryReserve, TakesNothingOnWindows95OrNT) {
    const size_t before = FreeDosParagraphs();
    for (const uint16_t platform : {uint16_t{3}, uint16_t{4}}) {
        zccStatus status = kStatusOk;
        const zafDosMemoryReserve reserve(status, 2, platform);
        EXPECT_EQ(FreeDosParagraphs(), before);
        EXPECT_EQ(FreeDosBlocks(2), 0);
    }
    // The platform layer answers as Windows NT.
    zccStatus status = kStatusOk;
    const zafDosMemoryReserve reserve(status, 2);
    EXPECT_EQ(FreeDosParagraphs(), before);
}

TEST(DosMemoryReserve, DoesNothingWhileTheStatusIsSet) {
    const size_t before = FreeDosParagraphs();
    zccStatus status = kStatusOutOfMemory;
    const zafDosMemoryReserve reserve(status, 2, 1);
    EXPECT_EQ(FreeDosParagraphs(), before);
    EXPECT_EQ(FreeDosBlocks(2), 0);
}

} // namespace
