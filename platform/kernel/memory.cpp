#include "platform/kernel/memory.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

struct Block {
    Bytes bytes;
    unsigned locks = 0;
    bool used = false;
    bool discardable = false;
    bool discarded = false;
};

struct Heap {
    std::vector<Block> blocks; // handle - 1
    std::vector<HGLOBAL> freeHandles;
    size_t dosMemoryUsed = 0; // in whole paragraphs of 16 bytes
};

constexpr size_t kParagraph = 16;

size_t DosSize(size_t size) {
    return (size + kParagraph - 1) / kParagraph * kParagraph;
}

// Never destroyed: static objects free their blocks after main has returned. Made before any code runs, also that of
// the constructor of a static object, so that each lock finds it without a test or the guard of a local static. The
// blocks are no more shared between threads than before.
union HeapStorage {
    Heap heap;
    constexpr HeapStorage() : heap() {}
    ~HeapStorage() {}
};
constinit HeapStorage s_storage;

Heap& TheHeap() {
    return s_storage.heap;
}

Block* Find(HGLOBAL handle) {
    auto& blocks = TheHeap().blocks;
    const size_t index = HandleNumber(handle) - 1;
    return index < blocks.size() && blocks[index].used ? &blocks[index] : nullptr;
}

void Resize(Block& block, size_t size) {
    block.bytes.reserve(1);
    block.bytes.resize(size);
    block.discarded = false;
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t size) {
    if (size > kMaxGlobalBlockSize)
        return nullptr;
    Heap& heap = TheHeap();
    if (heap.freeHandles.empty()) {
        heap.blocks.emplace_back();
        heap.freeHandles.push_back(HandleFromNumber<HGLOBAL>(heap.blocks.size()));
    }
    const HGLOBAL handle = heap.freeHandles.back();
    heap.freeHandles.pop_back();
    Block& block = heap.blocks[HandleNumber(handle) - 1];
    block.used = true;
    block.discardable = flags & GMEM_DISCARDABLE;
    Resize(block, size);
    return handle;
}

HGLOBAL GlobalAllocCopy(ByteSpan contents) {
    const HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, contents.size());
    if (Block* block = Find(handle))
        std::copy(contents.begin(), contents.end(), block->bytes.begin());
    return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, size_t size, UINT flags) {
    Block* block = Find(handle);
    if (!block || size > kMaxGlobalBlockSize)
        return nullptr;
    if (flags & GMEM_MODIFY)
        block->discardable = flags & GMEM_DISCARDABLE;
    else
        Resize(*block, size);
    return handle;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    Block* block = Find(handle);
    if (!block || block->locks > 0)
        return handle;
    *block = {};
    TheHeap().freeHandles.push_back(handle);
    return nullptr;
}

void* GlobalLock(HGLOBAL handle) {
    return GlobalLockBytes(handle).data();
}

std::span<uint8_t> GlobalLockBytes(HGLOBAL handle) {
    Block* block = Find(handle);
    if (!block || block->discarded)
        return {};
    ++block->locks;
    return block->bytes;
}

BOOL GlobalUnlock(HGLOBAL handle) {
    Block* block = Find(handle);
    return block && block->locks > 0 && --block->locks > 0;
}

size_t GlobalSize(HGLOBAL handle) {
    return GlobalBytes(handle).size();
}

ByteSpan GlobalBytes(HGLOBAL handle) {
    const Block* block = Find(handle);
    return block ? ByteSpan(block->bytes) : ByteSpan();
}

UINT GlobalFlags(HGLOBAL handle) {
    const Block* block = Find(handle);
    if (!block)
        return 0;
    return std::min(block->locks, GMEM_LOCKCOUNT) | (block->discardable ? GMEM_DISCARDABLE : 0) |
           (block->discarded ? GMEM_DISCARDED : 0);
}

namespace {

// Made before any code runs, as the heap is, so that a static object may add a hook.
constinit std::array<GlobalDiscardHook, kMaxDiscardHooks> s_discardHooks{};

} // namespace

bool AddGlobalDiscardHook(GlobalDiscardHook hook) {
    for (GlobalDiscardHook& slot : s_discardHooks) {
        if (!slot || slot == hook) {
            slot = hook;
            return true;
        }
    }
    return false;
}

int DiscardGlobalBlocks() {
    for (const GlobalDiscardHook hook : s_discardHooks) {
        if (hook)
            hook();
    }
    int count = 0;
    for (Block& block : TheHeap().blocks) {
        if (block.discardable && !block.discarded && block.locks == 0) {
            block.bytes = Bytes();
            block.discarded = true;
            ++count;
        }
    }
    return count;
}

// A selector is the block's handle; the segment is made up, counted from the bottom of the DOS memory.
DWORD GlobalDosAlloc(DWORD size) {
    Heap& heap = TheHeap();
    const size_t needed = DosSize(std::max<DWORD>(size, 1));
    if (needed > kDosMemorySize - heap.dosMemoryUsed)
        return 0;
    const HGLOBAL block = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, needed);
    if (!block || HandleNumber(block) > 0xFFFF) {
        GlobalFree(block);
        return 0;
    }
    const auto segment = static_cast<WORD>(heap.dosMemoryUsed / kParagraph);
    heap.dosMemoryUsed += needed;
    return MAKELONG(static_cast<WORD>(HandleNumber(block)), segment);
}

UINT GlobalDosFree(UINT selector) {
    const HGLOBAL block = HandleFromNumber<HGLOBAL>(selector);
    const Block* found = Find(block);
    if (!found)
        return selector;
    TheHeap().dosMemoryUsed -= found->bytes.size();
    return GlobalFree(block) ? selector : 0;
}

HGLOBAL GlobalDosBlock(UINT selector) {
    const HGLOBAL block = HandleFromNumber<HGLOBAL>(selector);
    return Find(block) ? block : nullptr;
}
