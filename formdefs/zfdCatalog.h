#pragma once

#include "formdefs/zfdFormSetDef.h"

#include <memory>
#include <vector>

class zfdDirCache;
class zfdDirCacheForm;
class zfdDirCacheSet;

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

private:
    uint32_t m_checksum = 0;
    std::vector<zfdFormSetDef*> m_formSets;
};
