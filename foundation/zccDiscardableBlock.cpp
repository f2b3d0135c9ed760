#include "foundation/zccDiscardableBlock.h"

#include "platform/kernel/memory.h"

void zccDiscardableBlock::MakeDiscardable() {
    if (!IsEmpty())
        GlobalReAlloc(Handle(), 0, GMEM_MODIFY | GMEM_DISCARDABLE);
}

bool zccDiscardableBlock::IsDiscarded() const {
    return IsEmpty() || (GlobalFlags(Handle()) & GMEM_DISCARDED) != 0;
}

void zccDiscardableBlock::Replace(zccGlobalBlock& other) {
    HGLOBAL memory = other.Detach();
    Attach(memory);
}
