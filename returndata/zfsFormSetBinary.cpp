// One part of a form set in a binary file: the settings record, a block with the top-level forms of that kind class
// and, for the return's own forms, a block with the set's records.

#include "returndata/zfsFormSet.h"

#include "returndata/zfsAuxTable.h"
#include "returndata/zfsBlockIndex.h"
#include "returndata/zfsCalcServices.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSetRecord.h"
#include "returndata/zfsRecordIO.h"
#include "returndata/zfsRecordStorage.h"

#include <unordered_set>

namespace {

bool KeepsForm(zccStatus status) {
    return status == kStatusOk || status == kStatusNameNotFound || status == kStatusMarkerMissing;
}

bool IsUnreadablePacking(zccStatus status) {
    return status == kStatusCompressedRecord || status == kStatusDamagedPackedRecord ||
           status == kStatusUnknownPackedTag;
}

std::unordered_set<const zfsFormBase*> FormsOf(const zfsFormSetBase& formSet) {
    std::unordered_set<const zfsFormBase*> forms;
    for (size_t i = 0; i < formSet.FormCount(); ++i)
        forms.insert(formSet.FormAt(i));
    return forms;
}

// From the last to the first, so that no copy is renumbered. A form takes its children with it.
void DeleteAllFormsBut(zfsFormSetBase& formSet, const std::unordered_set<const zfsFormBase*>& kept) {
    for (size_t i = formSet.FormCount(); i-- > 0;) {
        if (i < formSet.FormCount() && !kept.contains(formSet.FormAt(i)))
            delete formSet.FormAt(i);
    }
}

} // namespace

zccStatus zfsFormSetBase::SaveBinary(zccStream& stream, uint16_t, uint32_t checksum, bool clearModified, bool,
                                     uint16_t part) {
    const bool own = part == kKindClassOwn;
    const zfsFormSetRecord record{.name = part == kKindClassSharedByAll ? kSharedForAllName : GetName(),
                                  .showCommas = m_showCommas,
                                  .cents = m_cents,
                                  .showCollapsibleWorksheets = m_showCollapsibleWorksheets,
                                  .changeCount = GetSetting(part),
                                  .sharedByAllCount = own ? GetSetting(kKindClassSharedByAll) : 0,
                                  .sharedBySetCount = own ? GetSetting(kKindClassSharedBySet) : 0,
                                  .flags = GetFlags(),
                                  .checksum = checksum,
                                  .version = zfsFileHeader::kCurrentVersion};
    zccStatus status = record.Write(stream);
    if (status == kStatusOk)
        status = SaveForms(stream, part);
    if (status == kStatusOk) {
        m_definitionsChanged = false;
        m_modified = m_modified && !clearModified;
    }
    return status;
}

zccStatus zfsFormSetBase::SaveForms(zccStream& stream, uint16_t part) const {
    std::vector<zfsFormBase*> forms;
    for (size_t i = 0; i < FormCount(); ++i) {
        zfsFormBase* form = FormAt(i);
        const bool isChild =
            form->GetKind() == zfdFormKind::kAssociated || form->GetKind() == zfdFormKind::kItemization;
        if (!isChild && form->GetKindClass() == part)
            forms.push_back(form);
    }
    return WriteItemBlock(stream, zfsBlockTag::Forms, forms.size(),
                          [&](size_t i) { return forms[i]->Save(stream, part); });
}

zccStatus zfsFormSetBase::LoadBinary(zccArchive& archive, uint16_t part, zccNameKey* errorForm) {
    ClearLoadError();
    zfsFormSetRecord record;
    zccStatus status = record.Read(archive, GetReadContext().Get());
    FailIf(status, record.version > zfsFileHeader::kCurrentVersion, kStatusFileVersionTooNew);
    if (status == kStatusOk)
        status = TakeSettings(record, part);
    if (status == kStatusOk)
        status = LoadFormsOfAnyVersion(archive, errorForm);
    if (status == kStatusOk && part == kKindClassOwn)
        m_modified = false;
    return status;
}

zccStatus zfsFormSetBase::TakeSettings(const zfsFormSetRecord& record, uint16_t part) {
    zccStatus status = part == kKindClassOwn || GetName().IsEmpty() ? SetName(record.name) : kStatusOk;
    if (part == kKindClassOwn) {
        m_showCommas = record.showCommas;
        m_cents = record.cents;
        m_showCollapsibleWorksheets = record.showCollapsibleWorksheets;
        m_changeCounts = {record.changeCount, record.sharedBySetCount, record.sharedByAllCount};
        if (record.hasFlags)
            SetFlags(record.flags);
    } else {
        m_changedSinceRead.at(part) = record.changeCount == 0 || record.changeCount != m_changeCounts[part];
        m_changeCounts[part] = record.changeCount;
    }

    zfsFormSetFile& file = *GetReturnFile();
    if (status == kStatusOk)
        status =
            ResetReadContext(file, record.hasChecksum ? record.checksum : file.GetHeaderChecksum(), record.version);
    m_definitionsChanged = GetReadContext().GetDefinitionsChanged();
    if (m_definitionsChanged) {
        ++m_changeCounts[kKindClassOwn];
        m_changedSinceRead.fill(true);
    }
    return status;
}

zccStatus zfsFormSetBase::LoadFormsOfAnyVersion(zccArchive& archive, zccNameKey* errorForm) {
    const uint32_t start = archive.Tell();
    const auto formsBefore = FormsOf(*this);
    zfsFormSetFile& file = *GetReturnFile();
    zccStatus status = LoadFormsBlock(archive, errorForm);
    for (uint16_t version = GetReadContext().Get() + 1; status != kStatusOk && version < zfsSince::kReliableVersion;
         ++version) {
        DeleteAllFormsBut(*this, formsBefore);
        ClearLoadError();
        if (errorForm)
            *errorForm = {};
        ResetReadContext(file, file.GetHeaderChecksum(), version);
        status = archive.Seek(start);
        if (status == kStatusOk)
            status = LoadFormsBlock(archive, errorForm);
    }
    return status;
}

// Fails for damage; a form that the definitions no longer allow is only the load error.
zccStatus zfsFormSetBase::LoadFormsBlock(zccArchive& archive, zccNameKey* errorForm) {
    zfsBlockIndex block(zfsBlockTag::Forms);
    zccStatus status = block.ReadBlockHeader(archive);
    if (status == kStatusOk)
        status = LoadForms(archive, block, 0, errorForm);
    FailIf(status, !IsUsableLoad(m_loadError), m_loadError);
    if (errorForm && errorForm->IsBlank())
        *errorForm = m_loadErrorForm;
    return status != kStatusOk ? status : block.SeekLast(archive);
}

zccStatus zfsFormSetBase::LoadForms(zccArchive& archive, const zfsBlockIndex& block, unsigned depth,
                                    zccNameKey* errorForm) {
    zccStatus damage = kStatusOk;
    for (size_t i = 0; i < block.ItemCount(); ++i) {
        const zfsRecordBounds bounds{block.EntryPosition(i + 1), depth};
        zccStatus status = block.SeekEntry(archive, i);
        // Of a child whose definition is of another kind class than its parent's, some files hold only the field names.
        if (bounds.end == block.EntryPosition(i) ||
            (depth > 0 && zfsAuxTable::StartsWith(archive.Stream()->PeekByte())))
            continue;

        zfsFormBase* form = status == kStatusOk ? NewForm(status) : nullptr;
        FailIf(status, !form, kStatusNoObject);
        if (status == kStatusOk)
            status = form->Load(archive, *this, bounds);
        if (KeepsForm(status)) {
            UpdateIdCounter(FormIdCounterValue(form->GetFormId()));
            continue;
        }

        const zccNameKey name = form ? form->GetNameKey() : zccNameKey();
        delete form;
        // Damage must not hide behind an earlier form that merely had no place.
        if (!IsUsableLoad(status) && IsUsableLoad(m_loadError))
            ClearLoadError();
        RecordLoadError(status, name);
        if (errorForm)
            *errorForm = name;
        FailIf(damage, !IsUsableLoad(status), status);
        if (IsUnreadablePacking(status))
            break;
    }
    return damage;
}

zccStatus zfsFormSet::SaveBinary(zccStream& stream, uint16_t kind, uint32_t checksum, bool clearModified, bool reserved,
                                 uint16_t part) {
    ClearFlags(kFormSetRecalcPending);
    if (const zfsCalcServices* engine = zfsCalcServices::Current(); engine && engine->GetPendingCount() > 0)
        AddFlags(kFormSetRecalcPending);
    zccStatus status = zfsFormSetBase::SaveBinary(stream, kind, checksum, false, reserved, part);
    if (status == kStatusOk && part == kKindClassOwn)
        status = WriteRecordBlock(stream, {.formSet = this});
    if (status == kStatusOk && clearModified)
        ClearModified();
    return status;
}

zccStatus zfsFormSet::LoadBinary(zccArchive& archive, uint16_t part, zccNameKey* errorForm) {
    const bool changedBefore = m_definitionsChanged;
    const ReadingForms reading(*this);
    zccStatus status = zfsFormSetBase::LoadBinary(archive, part, errorForm);
    if (status == kStatusOk)
        status = RefreshLoadedForms();
    if (status == kStatusOk && part == kKindClassOwn)
        status = ReadRecordBlock(archive, {.formSet = this});
    if (status == kStatusOk && (m_definitionsChanged || (GetFlags() & kFormSetRecalcPending)))
        status = QueueLoadedForms();
    // An up-to-date shared part says nothing about the forms that were read before it.
    m_definitionsChanged |= changedBefore;
    return status != kStatusOk ? status : m_loadError;
}

zccStatus zfsFormSet::RefreshLoadedForms() {
    if (m_definitionsChanged)
        SetModified();
    else if (GetReadContext().Get() >= zfsSince::kLineList)
        return kStatusOk;
    zccStatus status = kStatusOk;
    for (size_t i = 0; i < FormCount() && status == kStatusOk; ++i)
        status = FormAt(i)->RecountTables(zfsRowCountMode::Counted);
    return status;
}

zccStatus zfsFormSet::QueueLoadedForms() {
    zfsCalcServices* engine = GetCalcServices();
    if (!engine)
        return kStatusOk;
    const zccStatus status = engine->CalcQueueAllForms(*this);
    if (engine->GetPendingCount() > 0)
        SetModified();
    return status;
}
