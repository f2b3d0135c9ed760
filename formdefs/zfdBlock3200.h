#pragma once

#include "formdefs/zccResourceHandle.h"
#include "formdefs/zccTextRecords.h"

// One conversion that a form set offers; each of the set's files may hold one. A little-endian format word 5, the kind
// byte A, the counted texts A (the form set converted from) and B (what the user is shown), the bytes B and C.
class zfdBlock3200 : public zccResourceHandle {
public:
    static constexpr uint16_t kFormatWord = 5;

    explicit zfdBlock3200(const zfdDefinition* owner) : zccResourceHandle(owner, zfdBlockType::kConversionParameters) {}

    // How many there are.
    uint16_t LoadAll(const zfdDefinition* owner) const { return owner ? owner->LoadResourcesUpTo(GetType()) : 0; }
    // The index counts from 0. 215 for another format word, 203 for a block that is cut short.
    zccStatus Load(uint16_t index);
    zccStatus Load() override;
    zccStatus Unload() override;
    zccStatus Release() { return Unload(); }

    uint16_t GetWordA() const { return m_valueA; }
    uint16_t GetWordB() const { return m_valueB; }
    uint16_t GetWordC() const { return m_valueC; }
    void ReadTextA(zccString& text) const { m_textA.AssignTo(text); }
    void ReadTextB(zccString& text) const { m_textB.AssignTo(text); }

private:
    uint16_t m_valueA = 0;
    uint16_t m_valueB = 0;
    uint16_t m_valueC = 0;
    zccCountedText m_textA;
    zccCountedText m_textB;
};
