#pragma once

// Handles name one block of a definition and keep it locked between Load and Unload. The definition may drop a block
// that nobody has locked; the next Load then acquires it anew.

#include "formdefs/zfdDefinition.h"
#include "formdefs/zfdRecordArray.h"

#include <optional>

class zccResourceHandle : public zccObject {
public:
    explicit zccResourceHandle(uint16_t type) : m_type(type) {}
    zccResourceHandle(const zfdDefinition* owner, uint16_t type) : m_owner(owner), m_type(type) {}
    zccResourceHandle(const zccResourceHandle&) = delete;
    zccResourceHandle& operator=(const zccResourceHandle&) = delete;
    // Gives up the lock of a handle that is still loaded.
    ~zccResourceHandle() override;

    // Each setter unloads and forgets the block. A definition's id is its address, so the two owners are one.
    void SetOwner(const zfdDefinition* owner);
    void SetOwnerId(const zfdDefinition* owner) { SetOwner(owner); }
    const zfdDefinition* GetOwner() const { return m_owner; }
    const zfdDefinition* GetOwnerId() const { return m_owner; }
    void SetType(uint16_t type);
    uint16_t GetType() const { return m_type; }
    // Selects the (index + 1)-th block of the type among the definition's files.
    void SetIndex(uint16_t index);
    std::optional<uint16_t> GetIndex() const { return m_index; }
    // With an index: takes the block from the file that holds the (index + 1)-th block of this other type.
    void SetSubIndex(uint16_t guideType);
    std::optional<uint16_t> GetSubIndex() const { return m_subIndex; }

    // 202 when there is no such block. Not counted: one Unload undoes any number of Loads.
    virtual zccStatus Load() { return LoadHeld(); }
    virtual zccStatus Unload() {
        UnloadHeld();
        return kStatusOk;
    }
    bool IsLoaded() const { return m_loaded; }
    // Empty unless loaded.
    ByteSpan GetData() const { return m_loaded ? m_resource->GetData() : ByteSpan(); }

    // Where a handle found its block, so that another handle of the same block can start from there instead of
    // looking it up. That handle still looks it up once the definition has dropped any block since.
    struct Location {
        const zfdDefinition* owner = nullptr;
        uint16_t type = 0;
        std::weak_ptr<zfdLoadedResource> resource;
        uint32_t stamp = 0;
    };
    Location GetLocation() const { return {m_owner, m_type, m_resource, m_stamp}; }
    // Whether the handle holds the block of the location, found at the same moment: remembering its location anew
    // would change nothing.
    bool IsAt(const Location& found) const {
        return found.owner == m_owner && found.type == m_type && found.stamp == m_stamp &&
               !found.resource.owner_before(m_resource) && !m_resource.owner_before(found.resource);
    }
    // Of the first source, into a handle that is not loaded, for the same owner and type.
    void StartFrom(const Location& found);
    // What the handle holds and since when, without a count of references: while it stays the same and no setter
    // runs, so does whether the handle IsAt a location that has not changed either.
    struct Holding {
        const zfdLoadedResource* resource = nullptr;
        uint32_t stamp = 0;
        bool operator==(const Holding&) const = default;
    };
    Holding GetHolding() const { return {m_resource.get(), m_stamp}; }

protected:
    // Load and Unload of this class, for the derived ones to call without a call: a handle that holds its block since
    // the definition last dropped one just locks it again.
    zccStatus LoadHeld() {
        if (m_loaded)
            return kStatusOk;
        if (!m_owner)
            return kStatusNoSuchResource;
        if (m_owner->ChangedSince(m_stamp) || !m_resource->Lock())
            Acquire();
        m_loaded = m_resource != nullptr;
        m_stamp = m_loaded ? m_owner->GetAcquisitionStamp() : 0;
        return m_loaded ? kStatusOk : kStatusNoSuchResource;
    }
    // LoadHeld of a handle that is not loaded and holds a resource that keeps its block's lock, since the definition
    // last dropped one; false, and nothing changes, for any other.
    bool LoadKept() {
        if (!m_owner || m_owner->ChangedSince(m_stamp) || !m_resource->LockKept())
            return false;
        m_loaded = true;
        return true;
    }
    void UnloadHeld() {
        if (m_loaded)
            m_resource->Unlock();
        m_loaded = false;
    }
    // Null unless loaded.
    zfdLoadedResource* GetResource() const { return m_loaded ? m_resource.get() : nullptr; }
    // The resource the handle holds, loaded or not; null when it has none.
    const zfdResourcePtr& GetHeldResource() const { return m_resource; }
    // For the Load of a derived class: unloads and passes the status on.
    zccStatus FailLoad(zccStatus status);
    // Load, and 203 when the block is shorter than the given size.
    zccStatus LoadAtLeast(size_t size);
    // Load of a block that starts with two big-endian u32, its version and the oldest program version that can read
    // it: 1111 or 1112 when it does not suit this program. The body is what follows them.
    zccStatus LoadVersioned(ByteSpan& body);

private:
    void Forget();
    // Of a handle that cannot lock what it holds: finds the block anew, or holds none.
    void Acquire();

    const zfdDefinition* m_owner = nullptr;
    uint16_t m_type;
    std::optional<uint16_t> m_index;
    std::optional<uint16_t> m_subIndex;
    zfdResourcePtr m_resource;
    uint32_t m_stamp = 0;
    bool m_loaded = false;
};

constexpr uint32_t kProgramBlockVersion = 0x01008000;
constexpr uint32_t kOldestBlockVersion = 0x01008000;

// 0, 1111 (block too old) or 1112 (program too old).
zccStatus CheckBlockVersions(uint32_t programVersion, uint32_t oldestAcceptedBlock, uint32_t blockVersion,
                             uint32_t oldestProgramOfBlock);

// A block that is one array of fixed-size records.
class zccRecordArrayHandle : public zccResourceHandle {
public:
    zccRecordArrayHandle(const zfdDefinition* owner, uint16_t type, bool sorted = false, bool bigEndian = false)
        : zccResourceHandle(owner, type), m_records(sorted, bigEndian) {}

    zccStatus Load() override { return LoadAndAttach(); }
    zccStatus Unload() override { return DetachAndUnload(); }
    // 203 for a block without a count.
    zccStatus LoadAndAttach();
    zccStatus DetachAndUnload();

    uint16_t Count() const { return m_records.GetCount(); }
    // From 0: 5 beyond the count, 203 for a record that does not lie inside the block.
    zccStatus GetRecord(size_t index, zfdRecord& record) const;
    void Rewind() { m_records.Rewind(); }
    bool Next(zfdRecord& record) { return m_records.Next(record); }
    bool Find(const zfdRecord& key, zfdRecord& record, uint16_t* index = nullptr) const {
        return m_records.Find(key, record, index);
    }

protected:
    zfdFixedRecordArray m_records;
};

// A block that is one list of variable-size records.
class zccRecordListHandle : public zccResourceHandle {
public:
    zccRecordListHandle(const zfdDefinition* owner, uint16_t type, zfdIndexKind indexKind = zfdIndexKind::None,
                        bool sorted = false, bool bigEndian = false)
        : zccResourceHandle(owner, type), m_records(indexKind, sorted, bigEndian) {}

    zccStatus Load() override { return LoadAndAttach(); }
    zccStatus Unload() override { return DetachAndUnload(); }
    // 203 for a block without a count.
    zccStatus LoadAndAttach();
    zccStatus DetachAndUnload();

    uint16_t Count() const { return m_records.GetCount(); }
    bool IsIndexed() const { return m_records.IsIndexed(); }
    // From 0: 5 beyond the count, 203 for a record that does not lie inside the block.
    zccStatus GetRecord(size_t index, zfdRecord& record) const;
    void Rewind() { m_records.Rewind(); }
    bool Next(zfdRecord& record) { return m_records.Next(record); }
    bool Find(const zfdRecord& key, zfdRecord& record) const { return m_records.Find(key, record); }
    bool FindPosition(const zfdRecord& key, zfdRecord& record, uint16_t& position) const {
        return m_records.Find(key, record, &position);
    }

protected:
    zfdVarRecordArray m_records;
};
