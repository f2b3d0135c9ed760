#pragma once

// The checks the user chose for the tax auditor, kept in the return. Every change marks the form set modified; setting
// what is set already changes nothing.
//
// Binary form, after the persistent base's own part (most significant byte first):
//     4    check mask: bit i selects check i
//     2    the check the cursor is in
// The text form of a return holds nothing of it, so a return saved as text starts again with every check. The bytes
// are outside input: a record cut short is a bad record.

#include "auditor/auditorconstants.h"
#include "foundation/zccPersistentBase.h"

class zrvChoice final : public zccPersistentBase {
public:
    static constexpr uint16_t kClassId = kClassIdChoice;

    zrvChoice(zccStatus& status, zfsFormSet& formSet);

    // The form set's record, made when it has none (kStatusOutOfMemory when it cannot be); null while the status is
    // set or without a form set.
    static zrvChoice* FindOrCreate(zccStatus& status, zfsFormSet* formSet);
    // That of the active document's return.
    static zrvChoice* FindOrCreate(zccStatus& status);

    static const zccClassInfo& Info();
    const zccClassInfo& GetClassInfo() const override { return Info(); }
    zccStatus Write(zccStream& stream) override;
    zccStatus Read(zccArchive& archive, bool& valid) override;

    // A check beyond the mask's bits has no bit to clear: it counts as selected.
    bool IsSelected(uint32_t check) const { return check >= kChoiceBits || (m_mask & (uint32_t{1} << check)) != 0; }
    void ClearMask();
    // Nothing for a check beyond the mask's bits.
    void SelectCheck(uint32_t check);
    void DeselectCheck(uint32_t check);
    uint32_t GetMask() const { return m_mask; }
    uint16_t GetCurrentCheck() const { return m_currentCheck; }
    void SetCurrentCheck(uint16_t check);

private:
    // Marks the form set modified when the mask changes.
    void SetMask(uint32_t mask);

    uint32_t m_mask = 0xFFFFFFFF;
    uint16_t m_currentCheck = 0;
};
