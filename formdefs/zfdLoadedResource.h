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

// One resource of a definition. Its bytes are read at the first lock; while it is unlocked the system may discard
// them, and the next lock reads them again.
class zfdLoadedResource : public zccObject {
public:
    // The index is 0 for "the first source that has this type", k for the k-th such source.
    zfdLoadedResource(uint16_t type, const zfdResourceRef& ref, uint16_t index)
        : m_type(type), m_ref(ref), m_index(index) {}

    uint16_t TypeCode() const override { return 100; }
    // Orders by type, then index.
    int CompareKey(uint16_t type, uint16_t index) const;

    // Counted. False when the resource cannot be read. Inline but for reading the bytes anew, for the blocks of code
    // that every run of a formula locks.
    bool Lock() {
        if (m_lockCount == 0) {
            // A block that is there locks at the first try; only one that fails is asked whether it was discarded.
            std::span<uint8_t> bytes = m_block.LockBytes();
            if (!bytes.data() && !LockDiscarded(bytes))
                return false;
            m_data = bytes;
        }
        ++m_lockCount;
        return true;
    }
    void Unlock() {
        if (m_lockCount == 0 || --m_lockCount > 0)
            return;
        m_block.Unlock();
        m_data = {};
    }
    bool IsLocked() const { return m_lockCount > 0; }
    // Empty while unlocked.
    ByteSpan GetData() const { return m_data; }

    // Kept until the bytes are read anew or taken through GetBlock.
    std::vector<std::unique_ptr<zfdResourceDerivative>>& GetDerivatives() { return m_derivatives; }
    // Changes whenever the derivatives go, so that whoever remembers one of them knows whether it still holds.
    uint32_t GetGeneration() const { return m_generation; }
    // For changing or freeing the bytes, so what was made of them goes.
    zccDiscardableBlock& GetBlock() {
        DropDerivatives();
        return m_block;
    }
    const zfdResourceRef& GetResourceRef() const { return m_ref; }

private:
    // Of a block that did not lock: one that was discarded is read again and locked. False when that fails.
    bool LockDiscarded(std::span<uint8_t>& bytes);
    void DropDerivatives() {
        m_derivatives.clear();
        ++m_generation;
    }

    uint16_t m_type;
    zfdResourceRef m_ref;
    uint16_t m_index;
    zccDiscardableBlock m_block;
    ByteSpan m_data;
    unsigned m_lockCount = 0;
    std::vector<std::unique_ptr<zfdResourceDerivative>> m_derivatives;
    uint32_t m_generation = 0;
};

// Shared, so that a handle that remembers a resource its definition has dropped never dangles.
using zfdResourcePtr = std::shared_ptr<zfdLoadedResource>;
