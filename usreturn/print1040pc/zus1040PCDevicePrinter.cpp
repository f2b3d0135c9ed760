/*
 * Serves the engine's memory requests from the heap and counts the blocks handed out, so
 * BlocksInUse is 0 once all are given back.
 */
#include "usreturn/print1040pc/zus1040PCDevicePrinter.h"

#include <new>

void* zus1040PCDevicePrinter::AllocateBlock(uint32_t size) {
    if (size == 0 || size > kMostBlock)
        return nullptr;
    char* block = new (std::nothrow) char[size];
    if (block)
        ++m_blocks;
    return block;
}

void zus1040PCDevicePrinter::FreeBlock(void* block) {
    if (!block)
        return;
    delete[] static_cast<char*>(block);
    --m_blocks;
}
