#pragma once

// The 1040PC engine on a device of the program's own, with its memory from the heap. A block larger than the data
// file or the Defines list can need is refused, as the engine expects of a failed allocation.

#include "usreturn/print1040pc/zus1040PCPrinter.h"

class zus1040PCDevicePrinter : public zus1040PCPrinter {
public:
    static constexpr uint32_t kMostBlock = 16u << 20;

    explicit zus1040PCDevicePrinter(zus1040PCDevice& device) : zus1040PCPrinter(device) {}
    ~zus1040PCDevicePrinter() override { FreeDefines(); }

    int BlocksInUse() const { return m_blocks; }

protected:
    void* AllocateBlock(uint32_t size) override;
    void FreeBlock(void* block) override;
    void* AllocateDataBlock(uint32_t size) override { return AllocateBlock(size); }
    void FreeDataBlock(void* block) override { FreeBlock(block); }

private:
    int m_blocks = 0;
};
