#include "shell/zafDosMemoryReserve.h"

#include "platform/kernel/memory.h"
#include "uikit/zafDrawingResources.h"

namespace {

constexpr uint16_t kPlainWindows = 1;
// The filler takes large blocks first, then ever smaller ones, until nothing is left.
constexpr uint32_t kFillerBlocks[] = {4096, 512, 32};

// Each block of a chain holds the selector of the next one in its first four bytes; 0 ends the chain.
struct DosChain {
    UINT head = 0;

    void Push(UINT selector) {
        if (auto* next = static_cast<uint32_t*>(GlobalLock(GlobalDosBlock(selector)))) {
            *next = head;
            GlobalUnlock(GlobalDosBlock(selector));
        }
        head = selector;
    }
    UINT Pop() {
        const UINT selector = head;
        if (auto* next = static_cast<const uint32_t*>(GlobalLock(GlobalDosBlock(selector)))) {
            head = *next;
            GlobalUnlock(GlobalDosBlock(selector));
        } else {
            head = 0;
        }
        return selector;
    }
};

DosChain s_reserveChain;
DosChain s_fillerChain;
bool s_reserveTaken = false;

bool TakeReserve(uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) {
        const UINT selector = LOWORD(GlobalDosAlloc(zafDosMemoryReserve::kReserveBlock));
        if (!selector)
            return false;
        s_reserveChain.Push(selector);
    }
    for (const uint32_t size : kFillerBlocks) {
        for (UINT selector; (selector = LOWORD(GlobalDosAlloc(size))) != 0;)
            s_fillerChain.Push(selector);
    }
    return true;
}

} // namespace

zafDosMemoryReserve::zafDosMemoryReserve(zccStatus& status, uint16_t count)
    : zafDosMemoryReserve(status, count, GetWindowsPlatform()) {}

zafDosMemoryReserve::zafDosMemoryReserve(zccStatus& status, uint16_t count, uint16_t platform) {
    if (status != kStatusOk)
        return;
    s_reserveTaken = platform == kPlainWindows;
    // Running out of DOS memory is no error here: what was taken goes back with the reserve.
    if (s_reserveTaken)
        TakeReserve(count);
}

zafDosMemoryReserve::~zafDosMemoryReserve() {
    if (!s_reserveTaken)
        return;
    for (DosChain* chain : {&s_reserveChain, &s_fillerChain}) {
        while (chain->head)
            GlobalDosFree(chain->Pop());
    }
    s_reserveTaken = false;
}

uint16_t FreeDosBlocks(uint16_t count) {
    uint16_t result = 0;
    for (uint16_t i = 0; i < count && s_reserveChain.head; ++i)
        result = static_cast<uint16_t>(GlobalDosFree(s_reserveChain.Pop()));
    return result;
}
