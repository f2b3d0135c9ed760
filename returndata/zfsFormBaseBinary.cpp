// The record of a form in a binary return file. A name is a 16-bit length and up to 8 characters.
//
//     0xC4, name, form id (4), copy number, marker field, title field, state (2 each)
//     0xCB, 1 or 0 (1) for a parent; with one: its name, form id (4), copy number (2), then the name and index (2)
//           of the field the form is bound to, and the row (2)
//     heap id (2)
//     block Cells:    the cell table, an empty item, the value heap
//     block Forms:    the records of the children
//     block LineList: the line list
//     block Links:    for each link to this form the source's name, its form id (4), the field's name, the row (4)

#include "returndata/zfsFormBase.h"

#include "formdefs/zfdFormDef.h"
#include "returndata/zfsBlockIndex.h"
#include "returndata/zfsFieldCellTable.h"
#include "returndata/zfsFileVersion.h"
#include "returndata/zfsFormMemberItem.h"
#include "returndata/zfsFormSetBase.h"
#include "returndata/zfsMemberList.h"
#include "returndata/zfsRecordIO.h"

namespace {

constexpr uint8_t kFormTag = 0xC4;
constexpr uint8_t kParentTag = 0xCB;
constexpr size_t kCellTableItem = 0;
constexpr size_t kHeapItem = 2;
constexpr size_t kCellBlockItems = 3;

// Far more than any definition needs; it keeps a hostile file from exhausting the stack.
constexpr unsigned kMaxNesting = 64;

bool FitsKind(uint16_t kind, uint16_t copyNumber, bool hasParent, bool hasParentField) {
    switch (kind) {
    case zfdFormKind::kMain:
        return copyNumber == 0 && !hasParent;
    case zfdFormKind::kAttachment:
        return copyNumber > 0 && !hasParent;
    case zfdFormKind::kAssociated:
        return hasParent;
    case zfdFormKind::kItemization:
        return hasParent && hasParentField;
    default:
        return false;
    }
}

unsigned CountAncestors(const zfsFormBase* form) {
    unsigned count = 0;
    for (; form; form = form->GetParentForm())
        ++count;
    return count;
}

// Gives every text of the cells the form's heap in one pass with the checks, whatever the file says: no cell may name
// a text of another heap. Answers whether no row lies beyond those a table can have and each text belongs to one cell.
// A table that fails is given up, so the pass ends at its first fault.
// A live handle's mark, as the heap's read has made it, is taken by the first cell that names it.
bool AdoptCellTexts(zfsFieldCellTable& cells, std::vector<uint8_t>& liveMarks, int16_t heapId) {
    uint8_t* const unclaimed = liveMarks.data();
    const size_t handleCount = liveMarks.size();
    bool sound = true;
    cells.ForEachCell([&](zfsFieldCell& cell) {
        if (!sound)
            return;
        zfsValueCell& value = cell.GetValue();
        sound = cell.GetRow() <= zfdLineRecord::kUnlimitedRows;
        if (!sound || !value.IsHeapValue())
            return;
        // A payload of 0 names no text, but with a heap id it would name the text of handle 0.
        const int16_t handle = value.GetPayload() == 0 ? kNoHandle : value.GetHandle();
        value.SetHeapRef(heapId, handle);
        if (handle == kNoHandle)
            return;
        const auto index = static_cast<uint16_t>(handle);
        sound = index < handleCount && unclaimed[index] != 0;
        if (sound)
            unclaimed[index] = 0;
    });
    return sound;
}

void PassBlock(zccStatus& status, zccArchive& archive, zfsBlockIndex& block, uint32_t end) {
    if (status == kStatusOk)
        status = block.ReadBlockHeader(archive, end);
    if (status == kStatusOk)
        status = block.SeekLast(archive);
}

} // namespace

zccStatus zfsFormBase::Save(zccStream& stream, uint16_t kindClass) {
    if (GetKindClass() != kindClass)
        return stream.Status();
    if (!GetCellTable() || !GetValueHeap() || GetHeapId() == kNoHeapId)
        return kStatusItemMissing;

    zccStatus status = WriteFormHeader(stream);
    stream.PutShort(GetHeapId());
    for (const auto saveBlock :
         {&zfsFormBase::SaveCells, &zfsFormBase::SaveChildForms, &zfsFormBase::SaveLineList, &zfsFormBase::SaveLinks}) {
        if (status == kStatusOk)
            status = (this->*saveBlock)(stream);
    }
    return status;
}

zccStatus zfsFormBase::WriteFormHeader(zccStream& stream) const {
    stream.PutUChar(kFormTag);
    WriteShortName(stream, GetNameKey());
    stream.PutULong(GetFormId()).PutUShort(GetCopyNumber());
    stream.PutUShort(GetMarkerFieldIndex()).PutUShort(GetTitleFieldIndex()).PutUShort(GetState());
    return WriteParentReference(stream);
}

zccStatus zfsFormBase::WriteParentReference(zccStream& stream) const {
    const zfsFormBase* parent = GetParentForm();
    stream.PutUChar(kParentTag).PutUChar(parent != nullptr);
    if (!parent)
        return stream.Status();

    zccNameKey fieldName;
    const zccStatus status = GetParentField() != 0 ? parent->GetFieldName(GetParentField(), fieldName) : kStatusOk;
    WriteShortName(stream, parent->GetNameKey());
    stream.PutULong(parent->GetFormId()).PutUShort(parent->GetCopyNumber());
    WriteShortName(stream, fieldName);
    stream.PutUShort(GetParentField()).PutUShort(GetParentRow());
    return status != kStatusOk ? status : stream.Status();
}

zccStatus zfsFormBase::SaveCells(zccStream& stream) {
    GetValueHeap()->CompactAll();
    return WriteItemBlock(stream, zfsBlockTag::Cells, kCellBlockItems, [&](size_t item) {
        if (item == kCellTableItem)
            return GetCellTable()->Write(stream);
        return item == kHeapItem ? GetValueHeap()->Write(stream) : kStatusOk;
    });
}

zccStatus zfsFormBase::SaveChildForms(zccStream& stream) {
    return WriteItemBlock(stream, zfsBlockTag::Forms, GetChildCount(),
                          [&](size_t child) { return GetChildAt(child)->Save(stream, GetKindClass()); });
}

zccStatus zfsFormBase::SaveLineList(zccStream& stream) {
    return WriteItemBlock(stream, zfsBlockTag::LineList, 1,
                          [&](size_t) { return GetMemberList() ? GetMemberList()->Write(stream) : kStatusOk; });
}

zccStatus zfsFormBase::SaveLinks(zccStream& stream) {
    // A record whose source form is gone links nothing any more.
    std::vector<zfsFieldLocation> sources;
    for (zfsFormMemberItem* record : GetLinkRecords()) {
        if (zfsFieldLocation source; record->GetReference(source) == kStatusOk)
            sources.push_back(source);
    }
    return WriteItemBlock(stream, zfsBlockTag::Links, sources.size(), [&](size_t i) {
        WriteShortName(stream, sources[i].formName);
        stream.PutULong(sources[i].formId);
        WriteShortName(stream, sources[i].fieldName);
        return stream.PutULong(sources[i].row).Status();
    });
}

zccStatus zfsFormBase::Load(zccArchive& archive, zfsFormSetBase& formSet, zfsRecordBounds bounds) {
    if (!GetCellTable() || !GetValueHeap() || GetHeapId() == kNoHeapId)
        return kStatusItemMissing;
    zccStatus status = bounds.depth < kMaxNesting ? ReadFormHeader(archive, formSet) : kStatusBadRecord;
    if (status == kStatusOk)
        status = LoadCells(archive, bounds.end);

    // Children and links work on this form's cells by the present field numbers, so they are passed over until the
    // cells have been adopted.
    const uint16_t version = GetReadContext().Get();
    zfsBlockIndex children(zfsBlockTag::Forms);
    zfsBlockIndex lines(zfsBlockTag::LineList);
    zfsBlockIndex links(zfsBlockTag::Links);
    PassBlock(status, archive, children, bounds.end);
    if (version >= zfsSince::kLineListBlock)
        PassBlock(status, archive, lines, bounds.end);
    if (version >= zfsSince::kLinkBlock)
        PassBlock(status, archive, links, bounds.end);
    if (status == kStatusOk)
        status = AdoptLoadedCells(archive);
    if (status != kStatusOk)
        return status;

    const uint32_t end = archive.Tell();
    status = LoadChildForms(archive, children, bounds.depth + 1);
    if (version >= zfsSince::kLineList && !GetReadContext().GetDefinitionsChanged())
        LoadLineList(archive, lines);
    if (status == kStatusOk)
        status = LoadLinks(archive, links);
    return status != kStatusOk ? status : archive.Seek(end);
}

zccStatus zfsFormBase::ReadFormHeader(zccArchive& archive, zfsFormSetBase& formSet) {
    const uint16_t version = GetReadContext().Get();
    zccStatus status = kStatusOk;
    StoredIdentity identity;
    ExpectByte(status, archive, kFormTag, kStatusNotBinaryLayout);
    identity.name = ReadShortName(status, archive);
    const bool hasMarker = version >= zfsSince::kMarkerField;
    const bool hasTitle = version >= zfsSince::kTitleField;
    const bool hasState = version >= zfsSince::kHeaderWord;
    zfsNumberRun numbers(status, archive, sizeof(uint32_t) + sizeof(uint16_t) * (1 + hasMarker + hasTitle + hasState));
    identity.formId = numbers.Long();
    identity.copyNumber = numbers.Word();
    SetMarkerFieldIndex(hasMarker ? numbers.Word() : 0);
    SetTitleFieldIndex(hasTitle ? numbers.Word() : 0);
    SetState(hasState ? numbers.Word() : 0);
    if (status == kStatusOk)
        status = ReadParentReference(archive, identity);
    return status != kStatusOk ? status : TakeStoredPlace(formSet, identity);
}

zccStatus zfsFormBase::ReadParentReference(zccArchive& archive, StoredIdentity& identity) {
    zccStatus status = kStatusOk;
    ExpectByte(status, archive, kParentTag, kStatusNotBinaryLayout);
    if (ReadByte(status, archive) != 1)
        return status;
    identity.parentName = ReadShortName(status, archive);
    identity.parentId = ReadLong(status, archive);
    ReadWord(status, archive); // the id says which copy it is
    identity.parentField = ReadShortName(status, archive);
    ReadWord(status, archive); // the name says which field it is
    identity.parentRow = ReadWord(status, archive);
    return status;
}

// The checks come before the form is attached: taking a refused form out again would renumber its fellow copies.
zccStatus zfsFormBase::TakeStoredPlace(zfsFormSetBase& formSet, const StoredIdentity& identity) {
    const bool hasParent = !identity.parentName.IsBlank();
    zfsFormBase* parent = hasParent ? formSet.FindFormByNameAndId(identity.parentName, identity.parentId) : nullptr;
    zccStatus status = SetNameKey(identity.name);
    const bool orphaned = status == kStatusOk && hasParent && !parent;
    FailIf(status, orphaned, kStatusFormDefNotFound);
    FailIf(status, !FitsKind(GetKind(), identity.copyNumber, hasParent, !identity.parentField.IsBlank()),
           kStatusOtherProgramVersion);
    FailIf(status, !hasParent && formSet.HasTopLevelForm(identity.name, identity.copyNumber),
           kStatusOtherProgramVersion);
    FailIf(status, CountAncestors(parent) >= kMaxNesting, kStatusBadRecord);
    if (status == kStatusOk)
        status = AttachStored(parent, identity);
    if (status == kStatusFormDefNotFound || status == kStatusOtherProgramVersion)
        formSet.RecordLoadError(status, orphaned ? identity.parentName : identity.name);
    return status;
}

zccStatus zfsFormBase::AttachStored(zfsFormBase* parent, const StoredIdentity& identity) {
    if (!parent)
        return AttachLoaded(nullptr, identity.name, identity.copyNumber, identity.formId);

    zccStatus status = kStatusOk;
    uint16_t row = identity.parentRow;
    if (!identity.parentField.IsBlank()) {
        const uint16_t field = parent->FindFieldByName(status, identity.parentField);
        if (!identity.parentRowLabel.empty())
            row = parent->GetRowOfLabel(status, field, identity.parentRowLabel);
    }
    if (status == kStatusOk)
        status = AttachToParentField(*parent, identity.name, identity.copyNumber, identity.formId, identity.parentField,
                                     row);
    return status == kStatusNameNotFound || status == kStatusParentNotFound ? kStatusFormDefNotFound : status;
}

// A form keeps the id of its heap from save to save as long as no other heap has taken it.
void zfsFormBase::TakeStoredHeapId(int16_t storedId) {
    if (storedId <= 0 || FindValueHeap(storedId))
        return;
    zccStatus status = kStatusOk;
    GetValueHeapRegistry().Unregister(GetHeapId());
    SetHeapId(GetValueHeapRegistry().Register(status, GetValueHeap(), storedId));
}

zccStatus zfsFormBase::LoadCells(zccArchive& archive, uint32_t end) {
    const uint16_t version = GetReadContext().Get();
    zfsFieldCellTable& cells = *GetCellTable();
    zfsValueHeap& heap = *GetValueHeap();
    zccStatus status = kStatusOk;
    TakeStoredHeapId(static_cast<int16_t>(ReadWord(status, archive)));

    zfsBlockIndex block(zfsBlockTag::Cells);
    if (status == kStatusOk)
        status = block.ReadBlockHeader(archive, end);
    if (status == kStatusOk && (status = block.SeekEntry(archive, kCellTableItem)) == kStatusOk)
        status = cells.Read(archive, version);
    // The marks of the heap's live handles, which its read makes.
    std::vector<uint8_t> liveMarks;
    if (status == kStatusOk && (status = block.SeekEntry(archive, kHeapItem)) == kStatusOk)
        status = version >= zfsSince::kSplitHeaps ? heap.Read(archive, version, &liveMarks)
                                                  : heap.ReadOld(archive, &liveMarks);

    // A table that failed is given up whatever its cells say.
    FailIf(status, status == kStatusOk && !AdoptCellTexts(cells, liveMarks, GetHeapId()), kStatusBadRecord);
    if (status != kStatusOk) {
        cells.FreeBlocks();
        return status;
    }
    return block.SeekLast(archive);
}

zccStatus zfsFormBase::LoadChildForms(zccArchive& archive, const zfsBlockIndex& block, unsigned depth) {
    if (!GetFormSet())
        return kStatusNoOwningFormSet;
    // A child that fails is the form set's load error, and no reason to give up its parent.
    GetFormSet()->LoadForms(archive, block, depth, nullptr);
    return kStatusOk;
}

// Without the stored list the form keeps the one it has made from its definition.
void zfsFormBase::LoadLineList(zccArchive& archive, const zfsBlockIndex& block) {
    zfsMemberList* members = GetMemberList();
    if (members && (block.SeekEntry(archive, 0) != kStatusOk || members->Read(archive) != kStatusOk))
        members->RecountAll(zfsRowCountMode::Counted);
}

zccStatus zfsFormBase::LoadLinks(zccArchive& archive, const zfsBlockIndex& block) {
    zccStatus status = kStatusOk;
    for (size_t i = 0; i < block.ItemCount() && status == kStatusOk; ++i) {
        status = block.SeekEntry(archive, i);
        zfsFieldLocation source;
        source.formName = ReadShortName(status, archive);
        source.formId = ReadLong(status, archive);
        source.fieldName = ReadShortName(status, archive);
        source.row = static_cast<uint16_t>(ReadLong(status, archive));
        FailIf(status, source.row > zfdLineRecord::kUnlimitedRows, kStatusBadRecord);
        // The source may come later in the file; the record then finds it when it is needed.
        if (zfsFormMemberItem* record = status == kStatusOk ? NewLinkRecord(status) : nullptr)
            record->SetReference(source);
    }
    return status;
}
