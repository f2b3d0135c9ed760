#pragma once

// Which kinds of import or transfer have already filled a return, one bit a kind: a second import of the same data
// would enter it twice, and the interview opens its import step elsewhere once data came in. The record lives with
// the form set; the binary return file keeps the four bytes of its set, most significant first, and the text variant
// keeps none of it.

#include "foundation/zccPersistentBase.h"

class zimConversionSource final : public zccPersistentBase {
public:
    static constexpr uint16_t kClassId = 10010;

    zimConversionSource(zccStatus& status, zfsFormSet& formSet);

    static const zccClassInfo& Info();
    const zccClassInfo& GetClassInfo() const override { return Info(); }
    zccStatus Write(zccStream& stream) override;
    zccStatus Read(zccArchive& archive, bool& valid) override;
    zccStatus WriteText(zccStream&) override { return kStatusOk; }
    zccStatus ReadText(zccStream&) override { return kStatusOk; }

    uint32_t GetKinds() const { return m_kinds; }
    void SetKinds(uint32_t kinds) { m_kinds = kinds; }

    // The form set's record, made when it has none; none when the status is set already or there is no form set.
    static zimConversionSource* FindOrCreate(zccStatus& status, zfsFormSet* formSet);
    // The record of the active return's form set; none without one.
    static zimConversionSource* GetForActiveReturn();
    // Both answer false and mark nothing while no return is open.
    static bool WasImportedBy(uint16_t kind);
    static void MarkImportedBy(uint16_t kind);
    static void ClearImportKinds();

private:
    uint32_t m_kinds = 0;
};
