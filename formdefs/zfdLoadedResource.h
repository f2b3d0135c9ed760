#pragma once

#include "foundation/status.h"
#include "foundation/zccDiscardableBlock.h"
#include "foundation/zccObject.h"
#include "foundation/zccPath.h"
#include "platform/kernel/bytes.h"

#include <memory>
#include <vector>

// One definition file. The catalogue owns these records; they outlive every definition that refers to them.
struct zfdDefinitionFile {
    zccPath path;
    uint32_t packedTime = 0; // of its last change, as the file cache holds it
};

// Where resources of a definition lie: a file, and the id they carry in it.
class zfdResourceRef {
public:
    zfdResourceRef(const zfdDefinitionFile& file, uint16_t id) : m_file(&file), m_id(id) {}

    const zfdDefinitionFile& GetFile() const { return *m_file; }
    uint16_t GetId() const { return m_id; }
    bool operator==(const zfdResourceRef&) const = default;

    // 149 when the file has no such resource.
    zccStatus Load(zccGlobalBlock& block, uint16_t type) const;
    bool Exists(uint16_t type) const;
    // Whether the file can be opened.
    bool IsReachable() const;

    // All references read through one resource module, which keeps the file used last.
    static void CloseSharedModule();

private:
    const zfdDefinitionFile* m_file;
    uint16_t m_id;
};

// What a reader makes of a resource's bytes once, such as decoded code. It lasts as long as the bytes: it goes when
// the resource is read anew or dropped.
class zfdResourceDerivative {
public:
    // Tells the kinds apart without a dynamic cast, which costs more than a block load.
    enum class Kind : uint8_t { DecodedCode };

    explicit zfdResourceDerivative(Kind kind) : m_kind(kind) {}
    virtual ~zfdResourceDerivative() = default;
    Kind GetKind() const { return m_kind; }

private:
    Kind m_kind;
};

// One resource of a definition. Its bytes are read at the first lock. The resource then keeps one lock of its block
// also while nobody uses it, so that the next lock is a count, with the bytes where they were; it gives that lock up
// when its bytes are taken through GetBlock, when it ends, and when the system is about to discard blocks (the
// discard then drops the bytes of an unused resource as it would without the lock), and the next lock reads them
// again if they were discarded.
class zfdLoadedResource : public zccObject {
public:
    // The index is 0 for "the first source that has this type", k for the k-th such source.
    zfdLoadedResource(uint16_t type, const zfdResourceRef& ref, uint16_t index)
        : m_type(type), m_ref(ref), m_index(index) {}
    ~zfdLoadedResource() override;

    uint16_t TypeCode() const override { return 100; }
    // Orders by type, then index.
    int CompareKey(uint16_t type, uint16_t index) const;

    // Counted. False when the resource cannot be read. A count while the block's lock is kept; the platform's lock
    // and reading the bytes anew in LockBlock.
    bool Lock() {
        if (!m_keepsBlock && !LockBlock())
            return false;
        ++m_lockCount;
        return true;
    }
    // Lock of a resource that keeps its block's lock, and false for another: a count, with the bytes where they were.
    bool LockKept() {
        if (!m_keepsBlock)
            return false;
        ++m_lockCount;
        return true;
    }
    void Unlock() {
        if (m_lockCount == 0 || --m_lockCount > 0)
            return;
        if (m_releaseWhenUnused) [[unlikely]]
            ReleaseBlock();
    }
    bool IsLocked() const { return m_lockCount > 0; }
    // Empty while unlocked.
    ByteSpan GetData() const { return m_lockCount > 0 ? m_data : ByteSpan(); }

    // Kept until the bytes are read anew or taken through GetBlock.
    std::vector<std::unique_ptr<zfdResourceDerivative>>& GetDerivatives() { return m_derivatives; }
    // Changes whenever the derivatives go, so that whoever remembers one of them knows whether it still holds.
    uint32_t GetGeneration() const { return m_generation; }
    // For changing or freeing the bytes, so what was made of them goes. The lock kept for reuse goes too, at once
    // or, while the resource is locked, with its last unlock; the next lock takes the block as it is then.
    zccDiscardableBlock& GetBlock();
    const zfdResourceRef& GetResourceRef() const { return m_ref; }

    // Gives up the lock that each unused resource keeps of its block; the system calls it before it discards blocks.
    static void ReleaseUnusedBlocks();

private:
    // Of a resource that keeps no lock of its block: locks it, and reads a discarded block again. False when that
    // fails.
    bool LockBlock();
    // Gives up the kept lock.
    void ReleaseBlock();
    void DropDerivatives() {
        m_derivatives.clear();
        ++m_generation;
    }

    uint16_t m_type;
    zfdResourceRef m_ref;
    uint16_t m_index;
    zccDiscardableBlock m_block;
    // Valid while the block's lock is kept; where the bytes were when it went.
    ByteSpan m_data;
    ByteSpan m_released;
    unsigned m_lockCount = 0;
    // Whether the resource holds one lock of its block, and whether it gives it up at its last unlock.
    bool m_keepsBlock = false;
    bool m_releaseWhenUnused = false;
    // The resources that keep a lock, linked for ReleaseUnusedBlocks.
    zfdLoadedResource* m_previousKeeper = nullptr;
    zfdLoadedResource* m_nextKeeper = nullptr;
    std::vector<std::unique_ptr<zfdResourceDerivative>> m_derivatives;
    uint32_t m_generation = 0;
};

// Shared, so that a handle that remembers a resource its definition has dropped never dangles.
using zfdResourcePtr = std::shared_ptr<zfdLoadedResource>;
