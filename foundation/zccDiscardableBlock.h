#pragma once

#include "foundation/zccGlobalBlock.h"

// A block whose contents the system may drop while it is unlocked; its owner then loads them again.
class zccDiscardableBlock : public zccGlobalBlock {
public:
    void MakeDiscardable();
    // Also true without memory.
    bool IsDiscarded() const;
    // Takes over the other block's memory.
    void Replace(zccGlobalBlock& other);

protected:
    void ResizeHook() override { MakeDiscardable(); }
};
