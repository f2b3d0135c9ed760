#pragma once

// The cache files "dgcache", "fccache" and "grpcache", which spare the program a walk over many definition blocks.
// Each is a zccChunkBuffer (size, line feed, body) in a text or, for "fccache", a binary file. The body is text:
//
//     <definitions checksum> [CheckSum]
//     <n> [FormSet Count]
//     n times: the form set's name on a line, then its entry

#include "formdefs/enginestrings.h"
#include "formdefs/zfdListCacheEntries.h"
#include "foundation/zccChunkBuffer.h"

#include <optional>

class zfdCatalog;

template <typename Kind>
class zfdListCache {
public:
    using Entry = typename Kind::Entry;

    // Writes the file anew unless it is intact and carries this checksum.
    static void Update(zccStatus& status, uint32_t checksum, const zfdCatalog& catalog);
    // From the file when that is current and has the entry, else from the definitions.
    static std::optional<Entry> Lookup(zccStatus& status, const zfdFormSetDef& formSet);

    // 1002 when the family file does not name the cache, 117 when there is no file.
    void Load(zccStatus& status);
    // Builds the body in memory; WriteBack replaces the file by it.
    void Save(zccStatus& status, uint32_t checksum, const zfdCatalog& catalog);
    void WriteBack(zccStatus& status);
    std::optional<Entry> LookupOrBuild(zccStatus& status, const zfdFormSetDef& formSet);
    // 0 when nothing is loaded.
    uint32_t GetChecksum() const { return m_checksum; }

private:
    void LoadIfUsable(zccStatus& status);
    std::optional<Entry> FindStored(const zfdFormSetDef& formSet);

    zccChunkBuffer m_body;
    uint32_t m_checksum = 0;
};

// The names of the program directories.
struct zfdDgCacheKind {
    using Entry = zfdNameListEntry;
    static constexpr uint16_t kNameString = zfdStringId::kDgCacheFile;
    static constexpr zccStreamMode kFileMode = zccStreamMode::Text;
    static zccStatus Build(Entry& entry);
};

// The groups of each form.
struct zfdFcCacheKind {
    using Entry = zfdFcCacheEntry;
    static constexpr uint16_t kNameString = zfdStringId::kFcCacheFile;
    static constexpr zccStreamMode kFileMode = zccStreamMode::Binary;
    static zccStatus Build(Entry& entry) { return entry.Build(); }
};

// The names of the groups.
struct zfdGrpCacheKind {
    using Entry = zfdNameListEntry;
    static constexpr uint16_t kNameString = zfdStringId::kGrpCacheFile;
    static constexpr zccStreamMode kFileMode = zccStreamMode::Text;
    static zccStatus Build(Entry& entry);
};

using zfdDgCache = zfdListCache<zfdDgCacheKind>;
using zfdFcCache = zfdListCache<zfdFcCacheKind>;
using zfdGrpCache = zfdListCache<zfdGrpCacheKind>;

// The group names of the form set asked for last are kept; the pointer holds until another is asked for or the entry
// is released. Null after a failure.
const zfdNameListEntry* GetGroupEntry(zccStatus& status, const zfdFormSetDef& formSet);
inline void RefreshGroupEntry(zccStatus& status, const zfdFormSetDef& formSet) {
    GetGroupEntry(status, formSet);
}
void ReleaseGroupEntry();
