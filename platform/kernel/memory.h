#pragma once

// Global memory: blocks reached through a handle, with a counted lock. A block is zero-filled, moves only when it
// is reallocated, and is never discarded unless a test asks for it.

#include "platform/kernel/bytes.h"
#include "platform/kernel/wintypes.h"

#include <cstddef>

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GMEM_MODIFY = 0x0080;
inline constexpr UINT GMEM_DISCARDABLE = 0x0100;
inline constexpr UINT GMEM_DDESHARE = 0x2000;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// The answer of GlobalFlags.
inline constexpr UINT GMEM_LOCKCOUNT = 0x00FF;
inline constexpr UINT GMEM_DISCARDED = 0x4000;

// Sizes often come from files; a request above this fails like a lack of memory.
inline constexpr size_t kMaxGlobalBlockSize = size_t{256} << 20;

HGLOBAL GlobalAlloc(UINT flags, size_t size);
HGLOBAL GlobalAllocCopy(ByteSpan contents);
// Keeps the handle and the contents that still fit. With GMEM_MODIFY only the discardable attribute changes.
HGLOBAL GlobalReAlloc(HGLOBAL block, size_t size, UINT flags);
// Null when freed; the handle itself when the block is locked or unknown.
HGLOBAL GlobalFree(HGLOBAL block);
// Null for an unknown or discarded block; a block of size 0 has an address.
void* GlobalLock(HGLOBAL block);
// GlobalLock with the size of the block, in one look-up; a null address where GlobalLock gives one.
std::span<uint8_t> GlobalLockBytes(HGLOBAL block);
// True while the block stays locked.
BOOL GlobalUnlock(HGLOBAL block);
size_t GlobalSize(HGLOBAL block);
UINT GlobalFlags(HGLOBAL block);
// The contents without a lock, valid until the block is next changed; empty for an unknown block.
ByteSpan GlobalBytes(HGLOBAL block);

// Memory below one megabyte, which outside libraries of the program expect to find. There is no such memory here: the
// blocks are ordinary ones, but there are only as many as fit into the 640 KB of a DOS machine. The answer holds the
// block's selector in its low word (0: no block), its segment in its high word.
inline constexpr size_t kDosMemorySize = size_t{640} << 10;
DWORD GlobalDosAlloc(DWORD size);
// 0 when the block was freed; the selector itself when it is unknown.
UINT GlobalDosFree(UINT selector);
// The block of a selector, for its contents.
HGLOBAL GlobalDosBlock(UINT selector);

// Test hook: drops the contents of every unlocked discardable block, as a shortage of memory would. Returns how many.
// First it runs the discard hooks, in the order they were added.
int DiscardGlobalBlocks();
// For an owner that keeps blocks locked while it does not use them, so that it need not lock them for each use: the
// hook unlocks those, so that a shortage drops them as it would drop them without the owner's lock. At most
// kMaxDiscardHooks; false when there is no room. A hook added twice runs once.
using GlobalDiscardHook = void (*)();
inline constexpr size_t kMaxDiscardHooks = 8;
bool AddGlobalDiscardHook(GlobalDiscardHook hook);
