#pragma once

// The file "ctfcache" of a definition directory: which files it holds and what they define, so that a start need not
// open them. All numbers are little-endian; texts are padded with zeros.
//
//     header     "FFC2", the format stamp 13 06 18 1D
//     files      u16 count, then each: u16 0, file name (13, terminated), u32 packed time
//     sets       u16 count, then each: name (15), u16 revision, u32 flags, u16 header type, u16 stored format,
//                u16 reference count, u16 form count, the references, the forms
//     form       name (8), u16 revision, u32 flags, u16 header type, u16 kind, u16 maximum copies, u16 stored format,
//                u16 reference count, the references
//     reference  u16 file index, u16 resource id, u16 primary flag

#include "formdefs/zfdFormSetDef.h"
#include "foundation/zccTime.h"

struct zfdDirCacheFile {
    std::string name;
    uint32_t packedTime = 0;
    bool stale = false; // changed or gone; set by the catalogue, never stored
};

struct zfdDirCacheRef {
    uint16_t file = 0;
    uint16_t id = 0;
    bool primary = false;
};

struct zfdDirCacheForm {
    // The header type is 0 when the primary header lies in another directory.
    zfdDefinitionSummary summary;
    std::vector<zfdDirCacheRef> refs;
};

struct zfdDirCacheSet : zfdDirCacheForm {
    std::vector<zfdDirCacheForm> forms;
};

class zfdDirCache {
public:
    static constexpr std::string_view kFileName = "ctfcache";

    // A missing file gives an empty cache. So does a damaged one, with a status for which IsDamage holds.
    static zfdDirCache Read(zccStatus& status, const zccPath& path);
    static bool IsDamage(zccStatus status);
    // At most 12 characters, none of which leads out of the directory.
    static bool CanHoldFileName(std::string_view name);
    // Records what the files of one directory contribute to the form sets, and replaces the cache file.
    static zfdDirCache Build(zccStatus& status, const zccPath& path, std::vector<const zfdDefinitionFile*> files,
                             const std::vector<zfdFormSetDef*>& formSets);

    // The local time as seconds in a calendar of 32-day months since 1900. It wraps in 2029, so packed times are only
    // ever compared for equality.
    static uint32_t PackTime(const zccTime& time);

    std::vector<zfdDirCacheFile>& GetFiles() { return m_files; }
    const std::vector<zfdDirCacheFile>& GetFiles() const { return m_files; }
    const std::vector<zfdDirCacheSet>& GetSets() const { return m_sets; }
    // The directory's share of the definitions checksum: the cache file's size, plus the fields of its modification
    // time, plus a hash of its contents; 0 without a file.
    uint32_t GetValue() const { return m_value; }

private:
    Bytes Encode() const;
    zccStatus Write(const zccPath& path);

    std::vector<zfdDirCacheFile> m_files;
    std::vector<zfdDirCacheSet> m_sets;
    uint32_t m_value = 0;
};
