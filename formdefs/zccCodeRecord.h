#pragma once

// The import links of a form set: which line of which form a code of the finance program stands for.

#include "formdefs/zccResourceHandle.h"
#include "formdefs/zccTextRecords.h"

#include <array>
#include <vector>

//     +0  u8   length of what follows +14       +7  u16         +11 to +13  three bytes
//     +1  u16  entry of the code-order index    +9  kind letter +14  three names (length byte, characters),
//     +3  u16  code          +5, +6  two bytes  +10 part             then four counted texts
class zccCodeRecord : public zfdVarRecord {
public:
    // By first name.
    int Compare(const zccObject* other) const override;

    uint8_t Byte0() const { return ByteAt(0); }
    // Of the record at position k: the position of the record that is k-th in the order of code and part.
    uint16_t Word1() const { return WordAt(1); }
    uint16_t Code() const { return WordAt(3); }
    uint8_t Byte5() const { return ByteAt(5); }
    uint8_t Byte6() const { return ByteAt(6); }
    uint16_t Word7() const { return WordAt(7); }
    uint8_t Byte9() const { return ByteAt(9); }
    uint8_t Byte10() const { return ByteAt(10); }
    uint8_t Byte11() const { return ByteAt(11); }
    uint8_t Byte12() const { return ByteAt(12); }
    uint8_t Byte13() const { return ByteAt(13); }

    const zccNameKey& GetName1() const { return m_names[0]; }
    const zccNameKey& GetName2() const { return m_names[1]; }
    const zccNameKey& GetName3() const { return m_names[2]; }
    bool NameMatches(const zccNameKey& name) const { return name == GetName2() || name == GetName3(); }
    zccString GetText1() const { return m_texts[0]; }
    zccString GetText2() const { return m_texts[1]; }
    zccString GetText3() const { return m_texts[2]; }
    zccString GetText4() const { return m_texts[3]; }

protected:
    void Read(ByteReader& reader) override;

private:
    uint8_t ByteAt(size_t offset) const { return ByteReader(GetBytes()).Seek(offset).U8(); }
    uint16_t WordAt(size_t offset) const { return ByteReader(GetBytes()).Seek(offset).U16(); }

    std::array<zccNameKey, 3> m_names;
    std::array<std::string_view, 4> m_texts;
};

// A list with an offset table, in the order of the first names. Load it first.
class zccCodeRecordHandle : public zccRecordListHandle {
public:
    explicit zccCodeRecordHandle(const zfdDefinition* owner)
        : zccRecordListHandle(owner, zfdBlockType::kImportLinks, zfdIndexKind::Words) {}

    // 10350 when there is no such record.
    zccStatus SearchCode(uint16_t code, uint8_t part, uint16_t& position) const;
    zccStatus GetByCodeAndPart(uint16_t code, uint8_t part, zccCodeRecord& record) const;
    zccStatus GetByCode(uint16_t code, zccCodeRecord& record) const { return GetByCodeAndPart(code, 1, record); }

    // Appends the records of that first name whose second or third name is the other name; true when there is one.
    bool FindByName(const zccNameKey& firstName, const zccNameKey& otherName, std::vector<zccCodeRecord>& found) const {
        return ScanForName(firstName, otherName, std::nullopt, found);
    }
    bool ScanForName(const zccNameKey& firstName, const zccNameKey& otherName, std::optional<uint16_t> word7,
                     std::vector<zccCodeRecord>& found) const;
};
