#include "foundation/zccGlobalBlock.h"

#include "platform/kernel/memory.h"

#include <algorithm>
#include <utility>

zccGlobalBlock::zccGlobalBlock(HGLOBAL& handle) : m_handle(std::exchange(handle, nullptr)) {
    zccGlobalBlock::ResizeHook();
}

zccGlobalBlock::~zccGlobalBlock() {
    UnlockAndFree();
}

void zccGlobalBlock::Attach(HGLOBAL& handle) {
    UnlockAndFree();
    m_handle = std::exchange(handle, nullptr);
    ResizeHook();
}

HGLOBAL zccGlobalBlock::Detach() {
    m_lockCount = 0;
    m_size.reset();
    return std::exchange(m_handle, nullptr);
}

zccStatus zccGlobalBlock::Resize(uint32_t size) {
    const HGLOBAL resized = m_handle ? GlobalReAlloc(m_handle, size, GMEM_MOVEABLE) : GlobalAlloc(GMEM_MOVEABLE, size);
    if (!resized) {
        m_size.reset();
        return kStatusOutOfMemory;
    }
    m_handle = resized;
    m_size = size;
    ResizeHook();
    return kStatusOk;
}

uint32_t zccGlobalBlock::Size() const {
    if (!m_handle)
        return 0;
    return m_size ? *m_size : static_cast<uint32_t>(GlobalSize(m_handle));
}

zccStatus zccGlobalBlock::SetData(ByteSpan bytes) {
    if (bytes.size() > kMaxGlobalBlockSize)
        return kStatusOutOfMemory;
    if (const zccStatus status = Resize(static_cast<uint32_t>(bytes.size())))
        return status;
    const zccBlockLock lock(*this);
    std::copy_n(bytes.begin(), lock.Data().size(), lock.Data().begin());
    return kStatusOk;
}

void zccGlobalBlock::Free() {
    if (m_handle && !IsLocked())
        GlobalFree(Detach());
}

void zccGlobalBlock::ResizeHook() {
    if (m_handle)
        GlobalReAlloc(m_handle, 0, GMEM_MODIFY | GMEM_MOVEABLE);
}

void zccGlobalBlock::UnlockAndFree() {
    while (IsLocked())
        Unlock();
    Free();
}
