#include "helptools/letters/zclPersistentInsertCodeCache.h"

#include "formdefs/zccLayoutRecords.h"
#include "formdefs/zfdBlock4315.h"
#include "formdefs/zfdCatalog.h"
#include "formdefs/zfdFormSetDef.h"
#include "formdefs/zfdTables.h"
#include "foundation/zccArchive.h"
#include "helptools/letters/letterconstants.h"
#include "helptools/letters/zclCountedText.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsReturnFile.h"

#include <algorithm>
#include <functional>

namespace {

const zccClassInfo kCacheInfo = zccClassInfo::Of<zclPersistentInsertCodeCache, zfsReturnFile>(
    "zclPersistentInsertCodeCache", zclPersistentInsertCodeCache::kClassId);
const bool kCacheRegistered = RegisterClassInfo(kCacheInfo);
const zccClassInfo kHelperInfo = zccClassInfo::Of<zclPersistentCacheHelper, zfsFormSet>(
    "zclPersistentCacheHelper", zclPersistentCacheHelper::kClassId);
const bool kHelperRegistered = RegisterClassInfo(kHelperInfo);

// The kind of form that a code of copy 0 never reads.
constexpr uint16_t kKindWithoutFirstCopy = 2;

bool NameLess(const std::unique_ptr<zclCodeRecord>& a, const std::unique_ptr<zclCodeRecord>& b) {
    return a->GetName().CompareTextNoCase(b->GetName()) < 0;
}

// Gives the record the value of the field in the form set; false when the form or the value is not there.
bool ResolveValue(zclCodeRecord& record, zfsFormSet& formSet, const zccNameKey& formName, const zccNameKey& fieldName,
                  uint16_t copy) {
    record.Clear();
    zfsForm* form = formSet.FindForm(formName, copy);
    if (!form || (copy == 0 && form->GetKind() == kKindWithoutFirstCopy))
        return false;
    if (form->LockCells() != kStatusOk)
        return false;
    bool found = false;
    zccStatus status = kStatusOk;
    if (const zfsFieldCell* cell = form->FindCellByName(status, fieldName); cell && cell->HasValue()) {
        zccString text;
        if (FormatFieldValue(text, 1, *cell, *form) == kStatusOk) {
            const uint8_t type = cell->GetValue().GetType();
            if (type == zfdFieldType::kWholeAmount && text.View().ends_with('.'))
                text.AppendText("00");
            record.SetText(text);
            record.SetMode(type);
            found = true;
        }
    }
    form->UnlockCells();
    return found;
}

} // namespace

zccStatus ForEachInsertCode(const zfdFormSetDef& definition,
                            const std::function<zccStatus(const zfdBlock4315Rec&)>& visit) {
    zfdBlock4315 codes(&definition);
    const uint16_t lists = codes.LoadAll();
    for (uint16_t list = 0; list < lists; ++list) {
        codes.SetIndex(list);
        const zccStatus loaded = codes.Load();
        if (loaded == kStatusNoSuchResource)
            continue;
        if (loaded != kStatusOk)
            return loaded;
        for (zfdBlock4315Rec code; codes.Next(code);) {
            if (const zccStatus status = visit(code)) {
                codes.Unload();
                return status;
            }
        }
        codes.Unload();
    }
    return kStatusOk;
}

// ---- zclPersistentInsertCodeCache

zclPersistentInsertCodeCache::zclPersistentInsertCodeCache(zccStatus& status, zfsReturnFile& returnFile)
    : zccPersistentBase(status, returnFile) {}

const zccClassInfo& zclPersistentInsertCodeCache::Info() {
    return kCacheInfo;
}

zclPersistentInsertCodeCache* zclPersistentInsertCodeCache::Of(const zfsReturnFile& returnFile) {
    return static_cast<zclPersistentInsertCodeCache*>(returnFile.FindRecordByType(kClassId));
}

zccStatus zclPersistentInsertCodeCache::Build(zfsReturnFile& returnFile) {
    zclPersistentInsertCodeCache* cache = Of(returnFile);
    if (!cache) {
        zccStatus status = kStatusOk;
        cache = new zclPersistentInsertCodeCache(status, returnFile);
        if (status != kStatusOk) {
            delete cache;
            return status;
        }
    }
    const zfdCatalog& catalogue = returnFile.GetCatalogue();
    return cache->Rebuild(catalogue, catalogue.GetChecksum());
}

zccStatus zclPersistentInsertCodeCache::Rebuild(const zfdCatalog& catalogue, uint32_t checksum) {
    if (m_checksum == checksum) {
        FindSpecialRecord();
        return kStatusOk;
    }
    m_checksum = checksum;
    std::vector<std::unique_ptr<zclCodeRecord>> old = std::move(m_records);
    m_records.clear();
    m_special = nullptr;
    bool specialSeen = false;
    for (const zfdFormSetDef* definition : catalogue.GetFormSetDefs()) {
        const zccStatus status = ForEachInsertCode(*definition, [&](const zfdBlock4315Rec& code) {
            const zccString name = code.GetCodeName();
            if (name.EqualsText(kSpecialName)) {
                // Only the first "XX" of the catalogue counts; the refresh of another set still finds it.
                if (specialSeen)
                    return kStatusOk;
                specialSeen = true;
            }
            auto record = std::make_unique<zclCodeRecord>();
            record->SetName(name);
            record->SetDescription(code.GetDescription());
            m_records.push_back(std::move(record));
            return kStatusOk;
        });
        if (status != kStatusOk)
            return status;
    }
    SortRecords();
    for (const auto& record : m_records) {
        const auto same = std::find_if(old.begin(), old.end(), [&](const std::unique_ptr<zclCodeRecord>& previous) {
            return previous->GetName().EqualsNoCase(record->GetName());
        });
        if (same != old.end() && (*same)->HasValue()) {
            record->SetText((*same)->GetValueText());
            record->SetMode((*same)->GetMode());
        }
    }
    FindSpecialRecord();
    return kStatusOk;
}

void zclPersistentInsertCodeCache::SortRecords() {
    std::stable_sort(m_records.begin(), m_records.end(), NameLess);
}

void zclPersistentInsertCodeCache::FindSpecialRecord() {
    m_special = Find(zccString(kSpecialName));
}

zclCodeRecord* zclPersistentInsertCodeCache::Find(const zccString& name) const {
    const auto at = std::lower_bound(m_records.begin(), m_records.end(), name,
                                     [](const std::unique_ptr<zclCodeRecord>& record, const zccString& key) {
                                         return record->GetName().CompareTextNoCase(key) < 0;
                                     });
    return at != m_records.end() && (*at)->GetName().EqualsNoCase(name) ? at->get() : nullptr;
}

zccStatus zclPersistentInsertCodeCache::Lookup(const zccString& name, zclCodeRecord& record) const {
    const zclCodeRecord* found = Find(name);
    if (!found)
        return kStatusNoSuchCode;
    found->CopyTo(record);
    return kStatusOk;
}

zccStatus zclPersistentInsertCodeCache::RefreshFromFormSet(zfsFormSet& formSet) {
    if (!formSet.GetDefinition())
        return kStatusOk;
    return ForEachInsertCode(*formSet.GetDefinition(), [&](const zfdBlock4315Rec& code) {
        const zccString name = code.GetCodeName();
        zclCodeRecord* record = Find(name);
        if (!record)
            return kStatusNoSuchCode;
        if (name.EqualsText(kSpecialName))
            record->SetDescription(code.GetDescription());
        ResolveValue(*record, formSet, code.GetFormName(), code.GetFieldName(), 0);
        return kStatusOk;
    });
}

zccStatus zclPersistentInsertCodeCache::RefreshFromForm(zfsForm& form) {
    zfsFormSet* formSet = form.GetFormSet();
    if (!formSet || !formSet->GetDefinition())
        return kStatusOk;
    return ForEachInsertCode(*formSet->GetDefinition(), [&](const zfdBlock4315Rec& code) {
        if (!(code.GetFormName() == form.GetNameKey()))
            return kStatusOk;
        zclCodeRecord* record = Find(code.GetCodeName());
        if (!record)
            return kStatusNoSuchCode;
        ResolveValue(*record, *formSet, code.GetFormName(), code.GetFieldName(), form.GetCopyNumber());
        return kStatusOk;
    });
}

zccStatus zclPersistentInsertCodeCache::ClearValues(const zfsFormSet& formSet) {
    if (!formSet.GetDefinition())
        return kStatusOk;
    return ForEachInsertCode(*formSet.GetDefinition(), [&](const zfdBlock4315Rec& code) {
        zclCodeRecord* record = Find(code.GetCodeName());
        if (!record)
            return kStatusNoSuchCode;
        record->Clear();
        return kStatusOk;
    });
}

zccStatus zclPersistentInsertCodeCache::Write(zccStream& stream) {
    stream.PutUShort(kVersion);
    stream.PutULong(GetChecksum());
    stream.PutUShort(static_cast<uint16_t>(m_records.size()));
    for (const auto& record : m_records) {
        PutCountedText(stream, record->GetName());
        PutCountedText(stream, record->GetDescription());
        PutCountedText(stream, record->GetValueText());
        stream.PutUChar(record->GetFlags());
        stream.PutUChar(record->GetMode());
    }
    return stream.Status();
}

zccStatus zclPersistentInsertCodeCache::Read(zccArchive& archive, bool& valid) {
    valid = true;
    m_records.clear();
    m_special = nullptr;
    uint16_t version = 0;
    if (archive.ReadUShort(version).ReadStatus() != kStatusOk)
        return archive.ReadStatus();
    if (version != kVersion) {
        valid = false;
        return kStatusOk;
    }
    uint32_t checksum = 0;
    uint16_t count = 0;
    if (archive.ReadULong(checksum).ReadUShort(count).ReadStatus() != kStatusOk)
        return archive.ReadStatus();
    for (uint16_t i = 0; i < count; ++i) {
        zccString name, description, value;
        uint8_t flags = 0, mode = 0;
        for (zccString* text : {&name, &description, &value}) {
            if (const zccStatus status = ReadCountedText(archive, *text))
                return status;
        }
        if (archive.ReadUChar(flags).ReadUChar(mode).ReadStatus() != kStatusOk)
            return archive.ReadStatus() == kStatusEndOfData ? kStatusLengthMismatch : archive.ReadStatus();
        auto record = std::make_unique<zclCodeRecord>();
        record->SetName(name);
        record->SetDescription(description);
        if (flags & zclCodeRecord::kValueValid)
            record->SetText(value);
        record->SetMode(mode);
        m_records.push_back(std::move(record));
    }
    SortRecords();
    m_checksum = checksum;
    FindSpecialRecord();
    return kStatusOk;
}

// ---- zclPersistentCacheHelper

zclPersistentCacheHelper::zclPersistentCacheHelper(zccStatus& status, zfsFormSet& formSet)
    : zccPersistentBase(status, formSet) {}

const zccClassInfo& zclPersistentCacheHelper::Info() {
    return kHelperInfo;
}

zccStatus zclPersistentCacheHelper::Ensure(zfsFormSet& formSet) {
    if (formSet.FindRecordByType(kClassId))
        return kStatusOk;
    zccStatus status = kStatusOk;
    auto* helper = new zclPersistentCacheHelper(status, formSet);
    if (status != kStatusOk)
        delete helper;
    return status;
}

zccStatus zclPersistentCacheHelper::Write(zccStream& stream) {
    if (stream.PutUShort(kVersion).Status() != kStatusOk)
        return stream.Status();
    zfsFormSet* formSet = GetFormSet();
    zfsReturnFile* returnFile = formSet ? formSet->GetReturnFile() : nullptr;
    zclPersistentInsertCodeCache* cache = returnFile ? zclPersistentInsertCodeCache::Of(*returnFile) : nullptr;
    if (!cache)
        return kStatusNoInsertCodeCache;
    return cache->RefreshFromFormSet(*formSet);
}

zccStatus zclPersistentCacheHelper::Read(zccArchive& archive, bool& valid) {
    uint16_t version = 0;
    if (archive.ReadUShort(version).ReadStatus() != kStatusOk)
        return archive.ReadStatus();
    valid = version == kVersion;
    return kStatusOk;
}
