#pragma once

#include "formdefs/blocktypes.h"
#include "formdefs/zfdLoadedResource.h"
#include "foundation/zccNameKey.h"
#include "foundation/zccString.h"

#include <vector>

// A header resource is a u16 count and that many counted texts; headers of the stored format carry 4 unused bytes
// in front. These are the places of the texts.
namespace zfdFormHeader {
constexpr uint16_t kName = 0;
constexpr uint16_t kFormSetName = 1;
constexpr uint16_t kRevision = 2;
constexpr uint16_t kFormSetRevision = 3;
constexpr uint16_t kFlags = 4;
constexpr uint16_t kKind = 5;
constexpr uint16_t kTitle = 6;
constexpr uint16_t kLongTitle = 7;
constexpr uint16_t kSubtitle = 8;
constexpr uint16_t kMessageNumber = 9;
constexpr uint16_t kMaxCopies = 10;
constexpr uint16_t kParentForm = 11;
constexpr uint16_t kTitleField = 12;
constexpr uint16_t kNewCopyDescription = 13;
constexpr uint16_t kMasterForm = 14;
constexpr uint16_t kMasterLine = 15;
constexpr uint16_t kFormatVersion = 16;
} // namespace zfdFormHeader

namespace zfdFormSetHeader {
constexpr uint16_t kName = 0;
constexpr uint16_t kRevision = 1;
constexpr uint16_t kFlags = 2;
constexpr uint16_t kSecondName = 3;
constexpr uint16_t kDisplayName = 4;
constexpr uint16_t kTitle = 6;
constexpr uint16_t kFormatVersion = 7;
} // namespace zfdFormSetHeader

constexpr std::string_view kDefinitionFormatVersion = "G96.1";

// What the catalogue knows of a definition without opening its files.
struct zfdDefinitionSummary {
    std::string name;
    uint16_t revision = 0;
    uint32_t flags = 0;
    uint16_t headerType = 0; // 0 until a full header has been read
    bool storedFormat = false;
    uint16_t formKind = 0;  // forms only
    uint16_t maxCopies = 0; // forms only
};

// The common part of form and form-set definitions: the header, and the resources, which are loaded on demand.
// Loading only fills a cache, so everything that reads works on a const definition.
class zfdDefinition : public zccObject {
public:
    static constexpr int kFirstSource = -1;
    static constexpr uint16_t kAllSources = 0xFFFF;

    zfdDefinition(const zfdDefinition&) = delete;
    zfdDefinition& operator=(const zfdDefinition&) = delete;

    const zfdDefinitionSummary& GetSummary() const { return m_summary; }
    uint16_t GetRevision() const { return m_summary.revision; }
    void SetRevision(uint16_t revision) { m_summary.revision = revision; }
    // The resource type of the primary header.
    uint16_t GetNumber() const { return m_summary.headerType; }
    void SetNumber(uint16_t headerType) { m_summary.headerType = headerType; }
    uint32_t GetFlags() const { return m_summary.flags; }
    bool TestFlags(uint16_t highMask, uint16_t lowMask) const {
        return (GetFlags() & (uint32_t{highMask} << 16 | lowMask)) != 0;
    }
    bool HasStoredFormat() const { return m_summary.storedFormat; }
    const zccNameKey& GetName() const { return m_nameKey; }
    zccString GetNameString() const;
    // Takes over everything a full header gives, from a cache entry for the same definition.
    void TakeHeaderFields(const zfdDefinitionSummary& summary);

    // Empty when the definition has no full header or the header no such string.
    zccString GetHeaderString(uint16_t n) const;
    zccString GetTitle() const { return GetHeaderString(zfdFormHeader::kTitle); }
    zccString GetTitleCopy() const { return GetTitle(); }
    zccString GetLongTitle() const;
    bool HasLongTitle() const;
    zccString GetHeaderText8() const { return GetHeaderString(zfdFormHeader::kSubtitle); }
    int16_t GetHeaderNumber9() const;
    zccNameKey GetParentFormName() const;
    zccString GetSecondName() const { return GetHeaderString(zfdFormSetHeader::kSecondName); }
    zccString GetDisplayName() const { return GetHeaderString(zfdFormSetHeader::kDisplayName); }

    // 207 for a header that is too short for what it announces, 5 when n is beyond the count.
    static zccStatus ReadHeaderString(ByteSpan header, uint16_t headerType, uint16_t n, zccString& text);
    static zccStatus CountHeaderStrings(ByteSpan header, uint16_t headerType, uint16_t& count);

    // The primary header's reference comes first.
    const std::vector<zfdResourceRef>& GetResourceRefs() const { return m_refs; }
    // Unless they are, a resource that is not found may exist all the same.
    bool AreSourcesReachable() const;
    void AddResourceRef(const zfdResourceRef& ref);
    void AppendResourceRef(const zfdResourceRef& ref);

    // Most code wants a zccResourceHandle rather than these. An acquired resource is locked, and null when no source
    // has it or it cannot be read; ReleaseResource unlocks it.
    zfdResourcePtr AcquireResource(uint16_t type) const { return AcquireResourceAt(type, kFirstSource); }
    // From the (k + 1)-th source that has the type.
    zfdResourcePtr AcquireResourceAt(uint16_t type, int k) const;
    // From the file that holds the (k + 1)-th resource of the guide type; 202 when either is missing.
    zccStatus ReacquireResource(zfdResourcePtr& resource, uint16_t type, uint16_t guideType, int k) const;
    void ReleaseResource(const zfdResourcePtr& resource) const;

    // Numbers the first n sources of the type without reading their data, and returns how many there are.
    uint16_t LoadResourcesUpTo(uint16_t type, uint16_t n = kAllSources, zfdResourcePtr* last = nullptr) const;
    // The unlocked record of that type for one of the definition's references; null when its file has none.
    zfdResourcePtr LoadResourceByIndex(const zfdResourceRef& ref, uint16_t type) const;

    void ReleaseResourceIfUnused(uint16_t type, uint16_t index) const;
    virtual void ReleaseUnused() const;
    // Who remembers a resource keeps the stamp of that moment and acquires anew once ChangedSince(stamp).
    // Stamp 0 stands for "never".
    uint32_t GetAcquisitionStamp() const { return m_releaseStamp + 1; }
    bool ChangedSince(uint32_t stamp) const { return m_releaseStamp >= stamp; }

protected:
    explicit zfdDefinition(zfdDefinitionSummary summary);

    // Takes name and revision from a header; a failure leaves both empty.
    void ReadIdentity(zccStatus& status, ByteSpan header, uint16_t headerType, uint16_t nameString,
                      size_t maxNameLength, uint16_t revisionString, bool revisionRequired);
    // Adds the header's file as a source. A full header, one that reaches to the flags, must be of a known format and
    // becomes the primary one.
    zccStatus MergeHeader(ByteSpan header, const zfdResourceRef& ref, uint16_t headerType, uint16_t flagsString,
                          uint16_t versionString, bool& isFull);
    static int16_t ReadHeaderNumber(ByteSpan header, uint16_t headerType, uint16_t n);

    zfdDefinitionSummary m_summary;

private:
    // A null resource records that no source has the type.
    struct Slot {
        uint32_t key;
        zfdResourcePtr resource;
    };

    Slot* FindSlot(uint16_t type, uint16_t index) const;
    Slot& AddSlot(uint16_t type, uint16_t index, zfdResourcePtr resource) const;
    zfdResourcePtr FindResource(uint16_t type, int k) const;

    zccNameKey m_nameKey;
    std::vector<zfdResourceRef> m_refs;
    mutable std::vector<Slot> m_resources; // sorted by type, then index
    mutable uint32_t m_releaseStamp = 0;
};
