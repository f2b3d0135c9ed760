#pragma once

// Which US prior-year data file a return was filled from, so that its state return can be made from the matching
// state file later. The binary return keeps the length of the path (a word), then its characters; the text layout
// keeps nothing of it.

#include "foundation/zccPath.h"
#include "foundation/zccPersistentBase.h"

class zdxfPath final : public zccPersistentBase {
public:
    static constexpr uint16_t kClassId = 20004;
    static constexpr size_t kMostPathLength = 127;

    zdxfPath(zccStatus& status, zfsReturnFile& returnFile, const zccPath& path);
    // Empty, for loading.
    zdxfPath(zccStatus& status, zfsReturnFile& returnFile);

    static const zccClassInfo& Info();
    const zccClassInfo& GetClassInfo() const override { return Info(); }
    bool IsPersistent() const override { return false; }
    zccStatus Write(zccStream& stream) override;
    zccStatus Read(zccArchive& archive, bool& valid) override;

    const zccPath& GetPath() const { return m_path; }
    static zdxfPath* Find(const zfsReturnFile& returnFile);

private:
    zccPath m_path;
};

// The state file of the kept path: its extension becomes ".CA4"; a path without one comes back as it is.
void BuildStateReturnName(zccPath& result, const zdxfPath& record);
