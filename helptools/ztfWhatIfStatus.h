#pragma once

// Whether a return is a what-if copy ("Was-wäre-wenn-Erklärung"), kept in the return itself. The record is made the
// first time anyone asks about a return, with no flag set, and is saved with it.
//
// Binary layout: the flags, 16 bits, most significant byte first; bit 0 is the what-if mark, the others are kept as
// they were read. Nothing is written in the text layout, so a what-if return saved as text is a return again.

#include "foundation/zccPersistentBase.h"

class zfsReturnFile;

class ztfWhatIfStatus : public zccPersistentBase {
public:
    static constexpr uint16_t kClassId = 10060;
    static constexpr uint16_t kWhatIf = 0x0001;

    ztfWhatIfStatus(zccStatus& status, zfsReturnFile& returnFile);

    static const zccClassInfo& Info();
    const zccClassInfo& GetClassInfo() const override { return Info(); }

    uint16_t GetFlags() const { return m_flags; }
    void SetFlags(uint16_t flags) { m_flags = flags; }

    zccStatus Write(zccStream& stream) override;
    zccStatus Read(zccArchive& archive, bool& valid) override;

private:
    uint16_t m_flags = 0;
};

// The return's record, made when it has none; null without a return.
ztfWhatIfStatus* GetWhatIfStatus(zfsReturnFile* returnFile);
bool IsWhatIfReturn(zfsReturnFile* returnFile);
void SetWhatIf(bool whatIf, zfsReturnFile& returnFile);
