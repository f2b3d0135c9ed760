#include "formdefs/zfdListCache.h"

#include "formdefs/zfdCatalog.h"
#include "formdefs/zfdEngineServices.h"
#include "formdefs/zfdInterviewBlocks.h"
#include "formdefs/zfdProductFiles.h"
#include "foundation/zccMemoryStream.h"
#include "foundation/zccSafeFileOutStream.h"

namespace {

// Every catalogue releases it when it goes, so it never outlives its form set.
std::optional<zfdNameListEntry> keptGroupEntry;

zccPath CachePath(zccStatus& status, uint16_t nameString) {
    zccPath path;
    if (status == kStatusOk)
        status = BuildCachePath(path, nullptr, nameString);
    return path;
}

// A name with a line break in it, for one, would come back as something else and upset the entries behind it.
template <typename Entry>
bool ReadsBack(const Entry& entry) {
    zccStatus status = kStatusOk;
    zccChunkBuffer text;
    zccMemoryOutStream out(status, text, zccStreamMode::Text);
    entry.Write(out);
    status = out.Commit();
    zccMemoryInStream in(status, text, zccStreamMode::Text);
    Entry copy(*entry.GetKeyValue());
    return copy.Read(in) == kStatusOk && copy == entry;
}

} // namespace

zccStatus zfdDgCacheKind::Build(Entry& entry) {
    zfdBlock3405 directory;
    return entry.Build(directory);
}

zccStatus zfdGrpCacheKind::Build(Entry& entry) {
    zfdBlock3305 group;
    return entry.Build(group);
}

template <typename Kind>
void zfdListCache<Kind>::Update(zccStatus& status, uint32_t checksum, const zfdCatalog& catalog) {
    zfdListCache cache;
    cache.LoadIfUsable(status);
    if (cache.m_checksum == checksum)
        return;
    cache.Save(status, checksum, catalog);
    cache.WriteBack(status);
}

template <typename Kind>
auto zfdListCache<Kind>::Lookup(zccStatus& status, const zfdFormSetDef& formSet) -> std::optional<Entry> {
    zfdListCache cache;
    cache.LoadIfUsable(status);
    return cache.LookupOrBuild(status, formSet);
}

template <typename Kind>
void zfdListCache<Kind>::Load(zccStatus& status) {
    m_checksum = 0;
    const zccPath path = CachePath(status, Kind::kNameString);
    zccFileInStream file(status, path, Kind::kFileMode);
    m_body.LoadFromStream(status, file);
    zccMemoryInStream body(status, m_body, zccStreamMode::Text);
    if (status == kStatusOk)
        m_checksum = ReadCacheNumber(body);
}

// All that the file holds can be built again, so one that cannot be read is as good as none.
template <typename Kind>
void zfdListCache<Kind>::LoadIfUsable(zccStatus& status) {
    if (status != kStatusOk)
        return;
    Load(status);
    if (status != kStatusConfigFileFailed)
        status = kStatusOk;
}

template <typename Kind>
void zfdListCache<Kind>::Save(zccStatus& status, uint32_t checksum, const zfdCatalog& catalog) {
    std::vector<Entry> entries;
    for (const zfdFormSetDef* formSet : catalog.GetFormSetDefs()) {
        Entry entry(*formSet);
        if (status == kStatusOk)
            status = Kind::Build(entry);
        if (status != kStatusOk)
            return;
        if (ReadsBack(entry))
            entries.push_back(std::move(entry));
    }

    zccMemoryOutStream body(status, m_body, zccStreamMode::Text);
    WriteCacheNumber(body, checksum, " [CheckSum]");
    WriteCacheNumber(body, entries.size(), " [FormSet Count]");
    for (const Entry& entry : entries)
        entry.Write(body.PutString(entry.GetKeyValue()->GetNameString()).PutChar('\n'));
    status = body.Commit();
    m_checksum = checksum;
}

template <typename Kind>
void zfdListCache<Kind>::WriteBack(zccStatus& status) {
    const zccPath path = CachePath(status, Kind::kNameString);
    zccSafeFileOutStream file(status, path, Kind::kFileMode);
    m_body.SaveToStream(status, file);
    if (status == kStatusOk)
        status = file.Commit();
}

template <typename Kind>
auto zfdListCache<Kind>::FindStored(const zfdFormSetDef& formSet) -> std::optional<Entry> {
    zccStatus status = kStatusOk;
    zccMemoryInStream body(status, m_body, zccStreamMode::Text);
    if (m_checksum == 0 || ReadCacheNumber(body) != GetCurrentDefinitionChecksum())
        return std::nullopt;
    Entry entry(formSet);
    for (uint32_t count = ReadCacheNumber(body); count > 0; --count) {
        const std::string name = ReadCacheLine(body);
        if (entry.Read(body) != kStatusOk)
            break;
        if (name == formSet.GetSummary().name)
            return entry;
    }
    return std::nullopt;
}

template <typename Kind>
auto zfdListCache<Kind>::LookupOrBuild(zccStatus& status, const zfdFormSetDef& formSet) -> std::optional<Entry> {
    if (status != kStatusOk)
        return std::nullopt;
    std::optional<Entry> entry = FindStored(formSet);
    if (!entry)
        status = Kind::Build(entry.emplace(formSet));
    if (status != kStatusOk)
        entry.reset();
    return entry;
}

template class zfdListCache<zfdDgCacheKind>;
template class zfdListCache<zfdFcCacheKind>;
template class zfdListCache<zfdGrpCacheKind>;

const zfdNameListEntry* GetGroupEntry(zccStatus& status, const zfdFormSetDef& formSet) {
    if (status != kStatusOk)
        return nullptr;
    if (!keptGroupEntry || keptGroupEntry->GetKeyValue() != &formSet)
        keptGroupEntry = zfdGrpCache::Lookup(status, formSet);
    return keptGroupEntry ? &*keptGroupEntry : nullptr;
}

void ReleaseGroupEntry() {
    keptGroupEntry.reset();
}
