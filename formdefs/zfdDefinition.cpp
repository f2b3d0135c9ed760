/*
 * Finds and caches the resources of a definition over an ordered list of sources, and reads the
 * counted texts of its headers. Merging a header puts its source into m_refs, in front when the
 * header is full. Lookups walk m_refs and keep what they find in m_resources, where index 0 stands
 * for the first source that has a type and the indexes from 1 number such sources in order. Adding
 * a source drops the unlocked entries, and m_releaseStamp tells holders of remembered resources to
 * acquire them anew.
 */
#include "formdefs/zfdDefinition.h"

#include "formdefs/zccResourceHandle.h"
#include "formdefs/zccTextRecords.h"

#include <algorithm>

namespace {

constexpr size_t kStoredHeaderPrefix = 4;
constexpr uint16_t kFirstSourceIndex = 0;

// A reader at the count word; it has failed when the header holds no more than that.
ByteReader OpenStringList(ByteSpan header, uint16_t headerType) {
    ByteReader reader(header);
    if (zfdBlockType::IsStoredFormHeader(headerType))
        reader.Skip(kStoredHeaderPrefix);
    if (reader.Remaining() <= sizeof(uint16_t))
        reader.Fail();
    return reader;
}

// Type in the high half and index in the low half sort the slots by type first: type 3, index 2
// gives 0x00030002.
constexpr uint32_t SlotKey(uint16_t type, uint16_t index) {
    return uint32_t{type} << 16 | index;
}

// Handles may still remember a dropped resource; they must not keep its memory.
bool DropIfUnused(const zfdResourcePtr& resource) {
    // An entry without a resource counts as unused, so a recorded miss is forgotten as well and
    // the sources are asked again.
    if (resource && resource->IsLocked())
        return false;
    if (resource)
        resource->GetBlock().Free();
    return true;
}

} // namespace

zfdDefinition::zfdDefinition(zfdDefinitionSummary summary) : m_summary(std::move(summary)), m_nameKey(m_summary.name) {}

zccString zfdDefinition::GetNameString() const {
    return m_summary.name;
}

void zfdDefinition::TakeHeaderFields(const zfdDefinitionSummary& summary) {
    m_summary.flags = summary.flags;
    m_summary.headerType = summary.headerType;
    m_summary.storedFormat = summary.storedFormat;
    m_summary.formKind = summary.formKind;
    m_summary.maxCopies = summary.maxCopies;
}

zccStatus zfdDefinition::ReadHeaderString(ByteSpan header, uint16_t headerType, uint16_t n, zccString& text) {
    text = {};
    ByteReader reader = OpenStringList(header, headerType);
    // A failed reader yields a count of 0, so this branch catches it for any n, and Ok() tells the
    // short header from the bad index.
    if (n >= reader.U16())
        return reader.Ok() ? kStatusBadIndex : kStatusHeaderTooShort;
    for (; n > 0; --n)
        ReadCountedText(reader);
    text = ReadCountedText(reader);
    return reader.Ok() ? kStatusOk : kStatusHeaderTooShort;
}

zccStatus zfdDefinition::CountHeaderStrings(ByteSpan header, uint16_t headerType, uint16_t& count) {
    ByteReader reader = OpenStringList(header, headerType);
    count = reader.U16();
    for (uint16_t i = 0; i < count && reader.Ok(); ++i)
        ReadCountedText(reader);
    return reader.Ok() ? kStatusOk : kStatusHeaderTooShort;
}

int16_t zfdDefinition::ReadHeaderNumber(ByteSpan header, uint16_t headerType, uint16_t n) {
    zccString text;
    ReadHeaderString(header, headerType, n, text);
    return text.ToInt();
}

void zfdDefinition::ReadIdentity(zccStatus& status, ByteSpan header, uint16_t headerType, uint16_t nameString,
                                 size_t maxNameLength, uint16_t revisionString, bool revisionRequired) {
    if (status != kStatusOk)
        return;
    m_summary.storedFormat = zfdBlockType::IsStoredFormHeader(headerType);
    uint16_t count = 0;
    zccString name;
    // Walking all the texts first refuses a header cut off anywhere, even when the name and
    // revision themselves could be read.
    status = CountHeaderStrings(header, headerType, count);
    if (status == kStatusOk)
        status = ReadHeaderString(header, headerType, nameString, name);
    if (status != kStatusOk)
        return;

    const auto revision = static_cast<uint16_t>(ReadHeaderNumber(header, headerType, revisionString));
    if (revision == 0 && revisionRequired) {
        status = kStatusZeroRevision;
    } else if (name.IsEmpty() || name.Length() > maxNameLength ||
               std::ranges::any_of(name.View(), [](char character) { return CharIs(character, kCharControl); })) {
        // The caches could not hold such a name, and would bring the definition back under another one.
        status = kStatusDefinitionVersion;
    } else {
        m_summary.name = name.View();
        m_summary.revision = revision;
        m_nameKey.AssignText(name);
    }
}

zccStatus zfdDefinition::MergeHeader(ByteSpan header, const zfdResourceRef& ref, uint16_t headerType,
                                     uint16_t flagsString, uint16_t versionString, bool& isFull) {
    uint16_t count = 0;
    isFull = false;
    if (const zccStatus status = CountHeaderStrings(header, headerType, count))
        return status;
    // Places count from 0: with the flags at place 4, a header of 4 texts ends before them and
    // only adds a source at the back, while one of 5 is full.
    if (count <= flagsString) {
        AppendResourceRef(ref);
        return kStatusOk;
    }

    zccString version;
    ReadHeaderString(header, headerType, versionString, version);
    // A header that ends before the version leaves the text empty and passes; a different version
    // stops here, before any member has changed.
    if (!version.IsEmpty() && version != kDefinitionFormatVersion)
        return kStatusDefinitionVersion;
    isFull = true;
    m_summary.headerType = headerType;
    // Sign extension fills the upper half: a text of -1 sets all 32 flag bits, while 5 sets just
    // bits 0 and 2.
    m_summary.flags = static_cast<uint32_t>(int32_t{ReadHeaderNumber(header, headerType, flagsString)});
    AddResourceRef(ref);
    return kStatusOk;
}

zccString zfdDefinition::GetHeaderString(uint16_t n) const {
    zccString text;
    zccResourceHandle header(this, GetNumber());
    if (GetNumber() != 0 && header.Load() == kStatusOk)
        ReadHeaderString(header.GetData(), GetNumber(), n, text);
    return text;
}

zccString zfdDefinition::GetLongTitle() const {
    const zccString title = GetHeaderString(zfdFormHeader::kLongTitle);
    return title.IsEmpty() ? GetTitle() : title;
}

bool zfdDefinition::HasLongTitle() const {
    return !GetHeaderString(zfdFormHeader::kLongTitle).IsEmpty();
}

int16_t zfdDefinition::GetHeaderNumber9() const {
    return GetHeaderString(zfdFormHeader::kMessageNumber).ToInt();
}

zccNameKey zfdDefinition::GetParentFormName() const {
    return zccNameKey(GetHeaderString(zfdFormHeader::kParentForm));
}

bool zfdDefinition::AreSourcesReachable() const {
    return std::ranges::all_of(m_refs, &zfdResourceRef::IsReachable);
}

void zfdDefinition::AddResourceRef(const zfdResourceRef& ref) {
    std::erase(m_refs, ref);
    m_refs.insert(m_refs.begin(), ref);
    // Slots are numbered by the order of m_refs, so the unlocked ones must go when it changes. The
    // qualified call leaves out overrides in derived classes.
    zfdDefinition::ReleaseUnused();
}

void zfdDefinition::AppendResourceRef(const zfdResourceRef& ref) {
    if (std::ranges::find(m_refs, ref) == m_refs.end())
        m_refs.push_back(ref);
    zfdDefinition::ReleaseUnused();
}

zfdDefinition::Slot* zfdDefinition::FindSlot(uint16_t type, uint16_t index) const {
    const auto slot = std::ranges::lower_bound(m_resources, SlotKey(type, index), {}, &Slot::key);
    return slot != m_resources.end() && slot->key == SlotKey(type, index) ? &*slot : nullptr;
}

// Callers must have found no slot with this key, as a second one would be inserted beside it. The
// reference holds until m_resources changes next.
zfdDefinition::Slot& zfdDefinition::AddSlot(uint16_t type, uint16_t index, zfdResourcePtr resource) const {
    const auto place = std::ranges::lower_bound(m_resources, SlotKey(type, index), {}, &Slot::key);
    return *m_resources.insert(place, {SlotKey(type, index), std::move(resource)});
}

zfdResourcePtr zfdDefinition::FindResource(uint16_t type, int k) const {
    // k runs from -1 to 65534, which makes index 0 to 65535; one more would wrap to 0 and pass for
    // the first source.
    if (k < kFirstSource || k >= kAllSources)
        return nullptr;
    const auto index = static_cast<uint16_t>(k + 1);
    if (const Slot* slot = FindSlot(type, index))
        return slot->resource;

    zfdResourcePtr resource;
    if (index != kFirstSourceIndex)
        return LoadResourcesUpTo(type, index, &resource) == index ? resource : nullptr;
    const auto source = std::ranges::find_if(m_refs, [type](const zfdResourceRef& ref) { return ref.Exists(type); });
    if (source != m_refs.end())
        resource = std::make_shared<zfdLoadedResource>(type, *source, index);
    else if (!AreSourcesReachable())
        return nullptr;
    // With no source found, this stores a null that answers later lookups without asking. While a
    // source is unreachable the miss is not certain, so it is not stored.
    return AddSlot(type, index, resource).resource;
}

zfdResourcePtr zfdDefinition::AcquireResourceAt(uint16_t type, int k) const {
    const zfdResourcePtr resource = FindResource(type, k);
    return resource && resource->Lock() ? resource : nullptr;
}

// Sources that have the type get numbers without gaps: if the first and third of three have it,
// they become 1 and 2 and the result is 2. With n = 1 the walk ends after the first.
uint16_t zfdDefinition::LoadResourcesUpTo(uint16_t type, uint16_t n, zfdResourcePtr* last) const {
    uint16_t found = 0;
    for (auto ref = m_refs.begin(); ref != m_refs.end() && found < n; ++ref) {
        const auto index = static_cast<uint16_t>(found + 1);
        Slot* slot = FindSlot(type, index);
        // A source that has been numbered before need not be asked again.
        if (slot ? slot->resource->GetResourceRef() != *ref : !ref->Exists(type))
            continue;
        // Slots from index 1 upward always hold a resource, which is why the test above may use
        // slot->resource unchecked.
        if (!slot)
            slot = &AddSlot(type, index, std::make_shared<zfdLoadedResource>(type, *ref, index));
        found = index;
        if (last)
            *last = slot->resource;
    }
    return found;
}

zfdResourcePtr zfdDefinition::LoadResourceByIndex(const zfdResourceRef& ref, uint16_t type) const {
    const uint16_t count = LoadResourcesUpTo(type);
    // k = 0 is index 1, past the first-source slot, which may hold null. Those up to count were
    // just numbered, so FindResource returns a resource for each.
    for (int k = 0; k < count; ++k) {
        const zfdResourcePtr resource = FindResource(type, k);
        if (resource->GetResourceRef() == ref)
            return resource;
    }
    return nullptr;
}

zccStatus zfdDefinition::ReacquireResource(zfdResourcePtr& resource, uint16_t type, uint16_t guideType, int k) const {
    const zfdResourcePtr guide = FindResource(guideType, k);
    resource = guide ? LoadResourceByIndex(guide->GetResourceRef(), type) : nullptr;
    if (resource && !resource->Lock())
        resource = nullptr;
    return resource ? kStatusOk : kStatusNoSuchResource;
}

void zfdDefinition::ReleaseResource(const zfdResourcePtr& resource) const {
    if (resource)
        resource->Unlock();
}

void zfdDefinition::ReleaseResourceIfUnused(uint16_t type, uint16_t index) const {
    // The key is tested first because DropIfUnused frees the block as it answers; the other way
    // round, unlocked resources of other types would lose their memory.
    const auto drop = [&](const Slot& slot) { return slot.key == SlotKey(type, index) && DropIfUnused(slot.resource); };
    // With m_releaseStamp at 0 a holder notes stamp 1; the first drop raises it to 1, and
    // ChangedSince(1) turns true.
    if (std::erase_if(m_resources, drop) > 0)
        ++m_releaseStamp;
}

void zfdDefinition::ReleaseUnused() const {
    if (std::erase_if(m_resources, [](const Slot& slot) { return DropIfUnused(slot.resource); }) > 0)
        ++m_releaseStamp;
}
