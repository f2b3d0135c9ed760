#pragma once

// Blocks that hold texts or names and nothing else.

#include "formdefs/zccResourceHandle.h"
#include "formdefs/zccTextRecords.h"

// u16 count, then counted texts. Indexes count from 0; a text beyond the count is empty.
class zccTextListHandle : public zccRecordListHandle {
public:
    zccTextListHandle(const zfdDefinition* owner, uint16_t type) : zccRecordListHandle(owner, type) {}

    void GetItem(size_t index, zccCountedText& text) const { m_records.Locate(index, text); }
    // 116 and an empty buffer when text and terminator do not fit.
    zccStatus GetText(size_t index, std::span<char> buffer) const;
    // 116 and an empty string for more than 255 characters.
    zccStatus GetString(size_t index, zccString& text) const;
    zccNameKey GetName(size_t index) const;

    bool NextItem(zccCountedText& text) { return Next(text); }
    // False at the end and for a text that does not fit.
    bool NextText(std::span<char> buffer);
};

// Names of a form set's special forms.
class zccCatalogNamesHandle : public zccTextListHandle {
public:
    explicit zccCatalogNamesHandle(const zfdDefinition* owner)
        : zccTextListHandle(owner, zfdBlockType::kCatalogNames) {}

    zccNameKey GetName2() const { return GetName(2); }
    zccNameKey GetName3() const { return GetName(3); }
    zccNameKey GetName6() const { return GetName(6); }
};

// Two 8-byte names.
class zccNamePairHandle : public zccResourceHandle {
public:
    explicit zccNamePairHandle(const zfdDefinition* owner) : zccResourceHandle(owner, zfdBlockType::kNamePair) {}

    zccStatus Load() override;
    void GetNames(zccNameKey& first, zccNameKey& second) const;

private:
    zccNameRecord m_first;
    zccNameRecord2 m_second;
};

// u16 count, then the 8-byte names of the forms related to a form.
class zccNameListHandle : public zccRecordArrayHandle {
public:
    explicit zccNameListHandle(const zfdDefinition* owner) : zccRecordArrayHandle(owner, zfdBlockType::kRelatedForms) {}

    bool NextName(zccNameKey& name);
};

// u16 count, then the 8-byte names of the forms of the tax assessment, in page order; read with zccNameRecord.
class zfdDefFixedBlock4340 : public zccRecordArrayHandle {
public:
    explicit zfdDefFixedBlock4340(const zfdDefinition* owner)
        : zccRecordArrayHandle(owner, zfdBlockType::kAssessmentForms) {}
};
