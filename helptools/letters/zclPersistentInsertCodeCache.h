#pragma once

// The insert codes of a return: which codes its definitions offer to letters (blocks of insert codes, one record a
// code: code name, description, form and field), and the value text of each while a letter is filled.
//
// The cache is a record of the return file, built when a form set is attached and built again only when the
// definitions' checksum changes; a code that stays keeps its last value. Values are refreshed from the forms before
// a letter is filled (and cleared after it) and whenever a form set is written, by the helper record that every
// form set holds; so a saved cache holds the values of the moment of saving.
//
// Binary layout (numbers most significant byte first, texts as in zclCountedText.h):
//     version      16 bits, kVersion
//     checksum     32 bits, the catalogue checksum the records were built from
//     count        16 bits
//     per record:  name, description, value (texts), flags (8 bits), mode (8 bits)
// Another version reads as not valid, so that the loader drops the cache and the next attach builds it afresh. Neither
// record writes anything in the text layout.

#include "foundation/zccPersistentBase.h"
#include "helptools/letters/zclCodeRecord.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class zfdCatalog;
class zfdBlock4315Rec;
class zfdFormSetDef;
class zfsForm;
class zfsFormSet;
class zfsReturnFile;

class zclPersistentInsertCodeCache : public zccPersistentBase {
public:
    static constexpr uint16_t kClassId = 1603;
    static constexpr uint16_t kVersion = 2;
    static constexpr char kSpecialName[] = "XX";

    zclPersistentInsertCodeCache(zccStatus& status, zfsReturnFile& returnFile);

    static const zccClassInfo& Info();
    const zccClassInfo& GetClassInfo() const override { return Info(); }

    // The return's cache, made when it has none, brought up to date with the return's definitions.
    static zccStatus Build(zfsReturnFile& returnFile);
    static zclPersistentInsertCodeCache* Of(const zfsReturnFile& returnFile);

    zccStatus Rebuild(const zfdCatalog& catalogue, uint32_t checksum);
    // A copy of the record of that name (case does not count); kStatusNoSuchCode when there is none.
    zccStatus Lookup(const zccString& name, zclCodeRecord& record) const;
    zccStatus RefreshFromFormSet(zfsFormSet& formSet);
    zccStatus RefreshFromForm(zfsForm& form);
    zccStatus ClearValues(const zfsFormSet& formSet);
    // The code "XX", whose value replaces the leading "XX" of other codes' names.
    const zclCodeRecord* GetSpecialRecord() const { return m_special; }

    size_t Count() const { return m_records.size(); }
    const zclCodeRecord& At(size_t index) const { return *m_records[index]; }
    uint32_t GetChecksum() const { return m_checksum.value_or(0); }

    zccStatus Write(zccStream& stream) override;
    zccStatus Read(zccArchive& archive, bool& valid) override;

private:
    zclCodeRecord* Find(const zccString& name) const;
    void SortRecords();
    void FindSpecialRecord();

    std::vector<std::unique_ptr<zclCodeRecord>> m_records; // sorted by name, case not counted
    std::optional<uint32_t> m_checksum;                    // none until the first build
    zclCodeRecord* m_special = nullptr;
};

// Sits in every form set, so that writing a form set refreshes the return's cache from it.
class zclPersistentCacheHelper : public zccPersistentBase {
public:
    static constexpr uint16_t kClassId = 1605;
    static constexpr uint16_t kVersion = 1;

    zclPersistentCacheHelper(zccStatus& status, zfsFormSet& formSet);

    static const zccClassInfo& Info();
    const zccClassInfo& GetClassInfo() const override { return Info(); }

    // Gives the form set its helper when it has none.
    static zccStatus Ensure(zfsFormSet& formSet);

    // kStatusNoInsertCodeCache when the return has no cache.
    zccStatus Write(zccStream& stream) override;
    zccStatus Read(zccArchive& archive, bool& valid) override;
};

// Walks the insert codes that a form-set definition offers, block by block and record by record, until the visitor
// answers a status.
zccStatus ForEachInsertCode(const zfdFormSetDef& definition,
                            const std::function<zccStatus(const zfdBlock4315Rec&)>& visit);
