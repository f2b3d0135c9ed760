#pragma once

#include "formdefs/zfdFormSetDef.h"

#include <deque>
#include <memory>
#include <set>
#include <vector>

class zccDirectory;
class zccDirEntry;
class zccTime;
class zfdDirCache;
struct zfdDirCacheForm;
struct zfdDirCacheSet;

// Every form-set and form definition that the definition directories offer. When a definition is found more than
// once the higher revision wins; equal revisions are merged.
class zfdCatalog : public zccObject {
public:
    // The pattern describes the extensions of definition files. With the rebuild flag every directory is compared
    // with its file cache; without it the caches are trusted. 216 without a directory.
    zfdCatalog(zccStatus& status, const zccString& pattern, const std::vector<zccPath>& directories, bool rebuild);
    ~zfdCatalog() override;

    zccStatus Init(const zccString& pattern, const std::vector<zccPath>& directories, bool rebuild);
    // 214 when no form set is found. A bad definition file is reported and left out.
    zccStatus ScanAll();

    // Stamps everything that is derived from the definitions.
    uint32_t GetChecksum() const { return m_checksum; }
    // In the order in which they were found.
    const std::vector<zfdFormSetDef*>& GetFormSetDefs() const { return m_formSets; }
    // The name must match exactly.
    zfdFormSetDef* FindFormSetDef(zccTextView name) const;

    // The pattern lists the characters of the extension: '?' for any, "1,4" for either of two. Case does not matter.
    bool MatchesFilePattern(std::string_view extension) const;

private:
    // The catalogue's record for each file entry of a cache; null for a file that has changed or is gone.
    using CachedFiles = std::vector<const zfdDefinitionFile*>;

    // One pass over all directories.
    struct Scan {
        bool ignoresCaches = false;
        // A cache lists only what has won, so whatever the lost definition had superseded is in none of them.
        bool lostDefinition = false;
        std::set<std::string> visited = {};
        std::vector<std::pair<zccPath, zccStatus>> badFiles = {};
    };

    zccStatus ScanDirectories(Scan& scan);
    zccStatus ScanDirectoryTree(zccDirectory& directory, Scan& scan);
    zccStatus ScanDirectory(zccDirectory& directory, Scan& scan);
    // Whether a definition that the cache lists is now gone, of a lower revision or without its full header.
    bool HasLostDefinitionOf(const zfdDirCache& cache) const;
    // Marks the cache's stale entries and answers the files to load.
    std::vector<zccDirEntry> CompareWithListing(const zccDirectory& directory, zfdDirCache& cache, bool allStale) const;
    const zfdDefinitionFile& AddFile(const zccPath& path, uint32_t packedTime);

    zccStatus LoadDefinitionFile(const zccPath& path, const zccTime& modified);
    zfdFormSetDef* AddFormSetDefFromHeader(zccStatus& status, ByteSpan header, uint16_t type,
                                           const zfdResourceRef& ref);
    zccStatus AddFormDefFromHeader(zfdFormSetDef& formSet, ByteSpan header, uint16_t type, const zfdResourceRef& ref);

    void LoadCachedFileEntries(const zfdDirCache& cache, const zccPath& directory);
    // Null when the catalogue has a higher revision.
    zfdFormSetDef* AddFormSetDefFromCache(const CachedFiles& files, const zfdDirCacheSet& entry);
    void AddFormDefsFromCache(const CachedFiles& files, const zfdDirCacheForm& entry, zfdFormSetDef& formSet);

    // The definition that stands for the candidate's name and revision; null when the catalogue has a higher revision.
    zfdFormSetDef* Admit(std::unique_ptr<zfdFormSetDef> candidate);
    void DistributeCommonForms();
    static void AddFormDefToAllSets(zfdFormSetDef& target, const zfdFormSetDef& source);
    void ReleaseAll();
    static void CloseAll();

    zccString m_pattern;
    std::vector<zccPath> m_directories;
    bool m_rebuild = false;
    uint32_t m_checksum = 0;
    std::deque<zfdDefinitionFile> m_files;
    // Also holds the set "ALL", which is no longer listed but still owns the forms it has shared out.
    std::vector<std::unique_ptr<zfdFormSetDef>> m_ownedFormSets;
    std::vector<zfdFormSetDef*> m_formSets;
};
