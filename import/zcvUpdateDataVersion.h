#pragma once

// Which data version of its source form set an update of this form set last converted, for one transfer entry: an
// unchanged source is not converted again. The binary return file keeps the version and the entry's index, most
// significant byte first; the text variant keeps neither.

#include "foundation/zccPersistentBase.h"

class zfsFormSet;

class zcvUpdateDataVersion final : public zccPersistentBase {
public:
    static constexpr uint16_t kClassId = 1900;

    zcvUpdateDataVersion(zccStatus& status, zfsFormSet& formSet);

    static const zccClassInfo& Info();
    const zccClassInfo& GetClassInfo() const override { return Info(); }
    zccStatus Write(zccStream& stream) override;
    // A form set whose data version the reading raised (its definitions changed) takes no stamp from the file.
    zccStatus Read(zccArchive& archive, bool& valid) override;
    zccStatus WriteText(zccStream&) override { return kStatusOk; }
    zccStatus ReadText(zccStream&) override { return kStatusOk; }

    uint32_t GetDataVersion() const { return m_dataVersion; }
    uint16_t GetEntryIndex() const { return m_entryIndex; }
    void Set(uint32_t dataVersion, uint16_t entryIndex);

    // The form set's record for the entry, or none.
    static zcvUpdateDataVersion* Find(const zfsFormSet& formSet, uint16_t entryIndex);

private:
    uint32_t m_dataVersion = 0;
    uint16_t m_entryIndex = 0;
};
