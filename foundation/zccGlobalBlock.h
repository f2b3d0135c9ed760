#pragma once

#include "foundation/status.h"
#include "foundation/zccObject.h"
#include "platform/kernel/bytes.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/wintypes.h"

#include <optional>

// One movable block of global memory with counted locks.
class zccGlobalBlock : public zccObject {
public:
    zccGlobalBlock() = default;
    // Takes the memory over and clears the caller's handle.
    explicit zccGlobalBlock(HGLOBAL& handle);
    zccGlobalBlock(const zccGlobalBlock&) = delete;
    zccGlobalBlock& operator=(const zccGlobalBlock&) = delete;
    ~zccGlobalBlock() override;

    void Attach(HGLOBAL& handle);
    HGLOBAL Detach();
    HGLOBAL Handle() const { return m_handle; }

    // Keeps the contents up to the smaller size; a failure keeps them all.
    zccStatus Resize(uint32_t size);
    uint32_t Size() const;
    zccStatus SetData(ByteSpan bytes);

    // Null without memory.
    uint8_t* Lock() { return LockBytes().data(); }
    // Lock with what Size gives, or a null address and no bytes. Inline, like Unlock, for the blocks of code that
    // every run of a formula locks.
    std::span<uint8_t> LockBytes() {
        const std::span<uint8_t> bytes = m_handle ? GlobalLockBytes(m_handle) : std::span<uint8_t>();
        if (!bytes.data())
            return {};
        ++m_lockCount;
        return {bytes.data(), m_size ? *m_size : bytes.size()};
    }
    void Unlock() {
        if (!IsLocked())
            return;
        --m_lockCount;
        GlobalUnlock(m_handle);
    }
    bool IsLocked() const { return m_lockCount > 0; }
    bool IsEmpty() const { return !m_handle; }
    // Does nothing while the block is locked.
    void Free();

protected:
    // Runs whenever the block has got new memory.
    virtual void ResizeHook();

private:
    void UnlockAndFree();

    HGLOBAL m_handle = nullptr;
    uint32_t m_lockCount = 0;
    std::optional<uint32_t> m_size;
};

// Holds one lock of a block. The bytes are empty when the block has no memory.
class zccBlockLock {
public:
    explicit zccBlockLock(zccGlobalBlock& block) : m_block(block), m_address(block.Lock()) {}
    zccBlockLock(const zccBlockLock&) = delete;
    zccBlockLock& operator=(const zccBlockLock&) = delete;
    ~zccBlockLock() {
        if (m_address)
            m_block.Unlock();
    }

    std::span<uint8_t> Data() const { return {m_address, m_address ? m_block.Size() : 0}; }

private:
    zccGlobalBlock& m_block;
    uint8_t* m_address;
};
