#pragma once

// The insert codes that a form set offers to letters.

#include "formdefs/zccResourceHandle.h"
#include "formdefs/zccTextRecords.h"

// Two zero-terminated texts, then two 8-byte names.
class zfdBlock4315Rec : public zfdVarRecord {
public:
    zccString GetCodeName() const { return m_codeName; }
    zccString GetDescription() const { return m_description; }
    const zccNameKey& GetFormName() const { return m_form; }
    const zccNameKey& GetFieldName() const { return m_field; }

protected:
    void Read(ByteReader& reader) override {
        m_codeName = reader.ZeroTerminated();
        m_description = reader.ZeroTerminated();
        m_form = ReadName(reader);
        m_field = ReadName(reader);
    }

private:
    std::string_view m_codeName;
    std::string_view m_description;
    zccNameKey m_form;
    zccNameKey m_field;
};

// A list without an offset table. Each of the set's files may hold one.
class zfdBlock4315 : public zccRecordListHandle {
public:
    explicit zfdBlock4315(const zfdDefinition* owner) : zccRecordListHandle(owner, zfdBlockType::kInsertCodes) {}

    // The number of lists; SetIndex selects one.
    uint16_t LoadAll() const { return GetOwner() ? GetOwner()->LoadResourcesUpTo(GetType()) : 0; }
};
