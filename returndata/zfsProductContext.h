#pragma once

#include "formdefs/zfdCatalog.h"

#include <memory>
#include <optional>
#include <vector>

class zfsFileCaches;
class zfsReturnFile;

class zfsProductContextBase : public zccObject {
public:
    static constexpr uint16_t kClassId = 309;

    uint16_t TypeCode() const override { return kClassId; }
    uint16_t ClassId() const { return TypeCode(); }

    virtual size_t ReturnFileCount() const = 0;
    // 5 and null beyond the count.
    virtual zfsReturnFile* GetReturnFile(zccStatus& status, size_t index) const = 0;
};

// The root of the return data model: the catalogue, the open returns and the place of the shared file.
class zfsProductContext : public zfsProductContextBase {
public:
    // Scans the directories. Without a shared path, a product that has shared forms keeps them beside the program.
    zfsProductContext(zccStatus& status, const zccString& pattern, const std::vector<zccPath>& directories,
                      bool rebuild, std::optional<zccPath> sharedPath = std::nullopt);
    // Deletes the returns that are still open, the newest first.
    ~zfsProductContext() override;

    zfdCatalog* GetCatalogue() { return &m_catalog; }
    const zfdCatalog* GetCatalogue() const { return &m_catalog; }
    bool HasSharedForms() const;
    // Nothing when the product has no shared file.
    std::optional<zccPath> CopySharedPath() const { return m_sharedPath; }

    size_t ReturnFileCount() const override { return m_returns.size(); }
    zfsReturnFile* GetReturnFile(zccStatus& status, size_t index) const override;
    const std::vector<zfsReturnFile*>& GetReturnFiles() const { return m_returns; }
    // A return file calls these from its constructor and its destructor.
    zccStatus RegisterReturn(zfsReturnFile* file);
    zccStatus UnregisterReturn(zfsReturnFile* file);

    void SetActiveReturn(zfsReturnFile* file) { m_activeReturn = file; }
    zfsReturnFile* GetActiveReturn() const { return m_activeReturn; }

    zccStatus LockReturnList();
    zccStatus UnlockReturnList();

    // What the saves of this environment's returns keep for the next.
    zfsFileCaches& GetFileCaches() { return *m_fileCaches; }

private:
    zfdCatalog m_catalog;
    std::unique_ptr<zfsFileCaches> m_fileCaches;
    std::vector<zfsReturnFile*> m_returns;
    zfsReturnFile* m_activeReturn = nullptr;
    uint16_t m_lockCount = 0;
    std::optional<zccPath> m_sharedPath;
};
