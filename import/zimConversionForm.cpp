#include "import/zimConversionForm.h"

#include "formdefs/zfdFormDef.h"
#include "import/zimConversionContainer.h"
#include "returndata/zfsAuxTable.h"
#include "returndata/zfsFileVersion.h"
#include "returndata/zfsRecordIO.h"
#include "returndata/zfsValueHeapRegistry.h"

#include <algorithm>

namespace {

// The stored names follow the cells that hold a value and, since names were kept for them, the overridden ones.
bool IsNamed(const zfsFieldCell& cell, uint16_t fileVersion) {
    return cell.HasValue() || (fileVersion >= zfsSince::kOverriddenNames && cell.HasFlags(kCellOverridden));
}

} // namespace

zimConversionForm::zimConversionForm(zccStatus& status, zimConversionContainer& container) : m_container(container) {
    m_heapId = GetValueHeapRegistry().Register(status, &m_heap);
}

zimConversionForm::zimConversionForm(zccStatus& status, zimConversionContainer& container, zimConversionForm* parent,
                                     uint16_t nameIndex, uint16_t copyNumber)
    : zimConversionForm(status, container) {
    if (status == kStatusOk)
        status = Bind(nameIndex);
    if (status == kStatusOk)
        status = Join(parent, copyNumber, container.NextFormId());
}

zimConversionForm::~zimConversionForm() {
    for (zimConversionForm* child : std::vector(m_children))
        delete child;
    m_cells.ForEachCell([](zfsFieldCell& cell) { ReleaseFieldValue(cell); });
    m_cells.FreeBlocks();
    if (!m_container.IsDestroying()) {
        if (m_parent)
            std::erase(m_parent->m_children, this);
        m_container.RemoveForm(*this);
    }
    if (m_heapId != kNoHeapId)
        GetValueHeapRegistry().Unregister(m_heapId);
}

zccStatus zimConversionForm::Bind(uint16_t nameIndex) {
    if (!m_container.GetNameEntry(nameIndex, m_entry))
        return kStatusFormDefNotFound;
    m_nameIndex = nameIndex;
    m_name = m_entry.GetName();
    m_kind = m_entry.GetWord();
    m_bound = true;
    BuildRanges();
    return zfdBlockEntryA::CountMatches(m_entry);
}

zccStatus zimConversionForm::SetNameKey(const zccNameKey& name) {
    uint16_t index = 0;
    if (!m_container.FindNameIndex(name, index))
        return kStatusFormDefNotFound;
    return Bind(index);
}

void zimConversionForm::BuildRanges() {
    m_ranges.clear();
    for (uint16_t i = 0; i < zfdBlockEntryB::GetCount(m_entry); ++i) {
        Range range;
        zfdBlockEntryB line;
        if (!zfdBlockEntryB::GetRangeAt(m_entry, i, range.name, range.first, range.last))
            continue;
        if (zfdBlockEntryB::FindByKey(m_entry, range.name, line))
            range.label = line.GetFlagByte();
        m_ranges.push_back(range);
    }
}

zccStatus zimConversionForm::Join(zimConversionForm* parent, uint16_t copyNumber, uint32_t formId) {
    m_parent = parent;
    m_copyNumber = copyNumber;
    m_formId = formId;
    m_container.UpdateIdCounter(formId);
    if (parent)
        parent->m_children.push_back(this);
    m_container.AddForm(*this, parent == nullptr);
    return kStatusOk;
}

zimConversionForm* zimConversionForm::FindOrCreateByPath(zccStatus& status,
                                                         const std::vector<std::pair<uint16_t, uint16_t>>& path,
                                                         bool create, zimConversionContainer& container) {
    zimConversionForm* form = nullptr;
    for (const auto& [nameIndex, copy] : path) {
        const std::vector<zimConversionForm*>& among = form ? form->m_children : container.GetTopForms();
        const auto found = std::find_if(among.begin(), among.end(), [&](const zimConversionForm* candidate) {
            return candidate->m_nameIndex == nameIndex && candidate->m_copyNumber == copy;
        });
        if (found != among.end()) {
            form = *found;
            continue;
        }
        if (!create || status != kStatusOk)
            return nullptr;
        auto* made = new zimConversionForm(status, container, form, nameIndex, copy);
        if (status != kStatusOk) {
            delete made;
            return nullptr;
        }
        form = made;
    }
    return form;
}

uint16_t zimConversionForm::GetHighestCopy(uint16_t nameIndex) const {
    uint16_t highest = 0;
    for (const zimConversionForm* child : m_children) {
        if (child->m_nameIndex == nameIndex)
            highest = std::max(highest, child->m_copyNumber);
    }
    return highest;
}

zfsValuePtr zimConversionForm::CopyFieldValue(zccStatus& status, uint16_t field, uint16_t row) const {
    const zfsFieldCell* cell = m_cells.Find(field, row);
    return cell && status == kStatusOk ? CopyValue(status, cell->GetValue()) : nullptr;
}

zimConversionForm* zimConversionForm::FindItemizationItem(uint16_t field, uint16_t row) const {
    for (zimConversionForm* child : m_children) {
        if (child->m_kind == zfdFormKind::kItemization && child->m_parentField == field && child->m_parentRow == row)
            return child;
    }
    return nullptr;
}

uint16_t zimConversionForm::GetFieldNumber(const zccNameKey& name) const {
    uint16_t position = 0;
    return m_bound && zfdBlockEntryA::Match(m_entry, name, position) ? position : 0;
}

uint8_t zimConversionForm::GetFieldKind(uint16_t field) const {
    zfdBlockEntryA entry;
    return m_bound && zfdBlockEntryA::Locate(m_entry, field, entry) ? entry.GetKindByte() : 0;
}

const zimConversionForm::Range* zimConversionForm::FindRange(const zccNameKey& table) const {
    const auto found = std::find_if(m_ranges.begin(), m_ranges.end(), [&](const Range& r) { return r.name == table; });
    return found != m_ranges.end() ? &*found : nullptr;
}

const zimConversionForm::Range* zimConversionForm::RangeOfField(uint16_t field) const {
    const auto found = std::find_if(m_ranges.begin(), m_ranges.end(),
                                    [&](const Range& r) { return field >= r.first && field <= r.last; });
    return found != m_ranges.end() ? &*found : nullptr;
}

void zimConversionForm::NoteRow(uint16_t field, uint16_t row) {
    for (Range& range : m_ranges) {
        if (field >= range.first && field <= range.last) {
            range.highestRow = std::max(range.highestRow, row);
            return;
        }
    }
}

bool zimConversionForm::IsRowUsed(const zccNameKey& table, uint16_t row) const {
    const Range* range = FindRange(table);
    for (uint16_t field = range ? range->first : 1; range && field <= range->last; ++field) {
        if (m_cells.Find(field, row))
            return true;
    }
    return false;
}

uint16_t zimConversionForm::GetLastUsedRow(const zccNameKey& table) const {
    const Range* range = FindRange(table);
    uint16_t row = range ? range->highestRow : 0;
    while (row > 0 && !IsRowUsed(table, row))
        --row;
    return row;
}

uint16_t zimConversionForm::GetFirstFreeRow(const zccNameKey& table) const {
    const uint16_t last = GetLastUsedRow(table);
    for (uint16_t row = 1; row <= last; ++row) {
        if (!IsRowUsed(table, row))
            return row;
    }
    return static_cast<uint16_t>(last + 1);
}

uint16_t zimConversionForm::CountUsedRows(const zccNameKey& table) const {
    const uint16_t last = GetLastUsedRow(table);
    uint16_t used = 0;
    for (uint16_t row = 1; row <= last; ++row)
        used += IsRowUsed(table, row);
    return used;
}

zfsFormSetBase* zimConversionForm::GetFormSet() const {
    return &m_container;
}

zfsFormBase* zimConversionForm::FindChildFormById(const zccNameKey& name, uint32_t formId) const {
    for (zimConversionForm* child : m_children) {
        if (child->m_name == name && (formId == 0 || child->m_formId == formId))
            return child;
    }
    return nullptr;
}

zccStatus zimConversionForm::AttachLoaded(zfsFormBase* parent, const zccNameKey& name, uint16_t copyNumber,
                                          uint32_t formId) {
    zccStatus status = m_bound && m_name == name ? kStatusOk : SetNameKey(name);
    if (status == kStatusOk && parent && parent->GetFormSet() != &m_container)
        status = kStatusNoOwningFormSet;
    return status != kStatusOk ? status : Join(static_cast<zimConversionForm*>(parent), copyNumber, formId);
}

zccStatus zimConversionForm::AttachToParentField(zfsFormBase& parent, const zccNameKey& name, uint16_t copyNumber,
                                                 uint32_t formId, const zccNameKey& parentFieldName,
                                                 uint16_t parentRow) {
    const zccStatus status = AttachLoaded(&parent, name, copyNumber, formId);
    if (status != kStatusOk)
        return status;
    // A field the program does not read leaves the itemization bound to none of its fields.
    m_parentField =
        parentFieldName.IsBlank() ? 0 : static_cast<zimConversionForm&>(parent).GetFieldNumber(parentFieldName);
    m_parentRow = parentRow;
    return kStatusOk;
}

zccStatus zimConversionForm::GetFieldName(uint16_t field, zccNameKey& name) const {
    zfdBlockEntryA entry;
    if (field == 0 || !m_bound || !zfdBlockEntryA::Locate(m_entry, field, entry))
        return kStatusNameNotFound;
    name = entry.GetName();
    return kStatusOk;
}

uint16_t zimConversionForm::FindFieldByName(zccStatus& status, const zccNameKey& name) const {
    const uint16_t field = GetFieldNumber(name);
    if (field == 0 && status == kStatusOk)
        status = kStatusNameNotFound;
    return field;
}

uint8_t zimConversionForm::GetFieldType(zccStatus& status, uint16_t field) const {
    const uint8_t type = GetFieldKind(field);
    if (type == 0 && status == kStatusOk)
        status = kStatusNameNotFound;
    return type;
}

uint16_t zimConversionForm::GetRowOfLabel(zccStatus& status, uint16_t field, zccTextView label) const {
    const std::optional<uint8_t> first = GetFirstRowLabel(status, field);
    return first && !label.empty() ? RowOfLabel(*first, label) : 0;
}

std::optional<uint8_t> zimConversionForm::GetFirstRowLabel(zccStatus&, uint16_t field) const {
    const Range* range = RangeOfField(field);
    return range ? std::optional<uint8_t>(range->label) : std::nullopt;
}

zccStatus zimConversionForm::GetRowLabel(uint16_t field, uint16_t row, zccString& label) const {
    const Range* range = RangeOfField(field);
    if (!range || row == 0)
        return kStatusOk;
    if (range->label >= '1' && range->label <= '9')
        return label.SetUnsigned(row + (range->label - '1'));
    const int letter = range->label + row - 1;
    if (letter > 'z')
        return kStatusBadIndex;
    label = std::string(1, static_cast<char>(letter));
    return kStatusOk;
}

zccStatus zimConversionForm::LockCells() {
    if (m_cellLocks++ == 0)
        m_cells.Lock();
    return kStatusOk;
}

void zimConversionForm::UnlockCells() {
    if (m_cellLocks > 0 && --m_cellLocks == 0)
        m_cells.Unlock();
}

bool zimConversionForm::NextFieldReference(zccStatus& status, zfdFieldRef&) {
    status = kStatusNotSupported;
    return false;
}

zccStatus zimConversionForm::AdoptLoadedCells(zccArchive& archive) {
    zfsAuxTable names;
    zccStatus status = names.Read(archive);
    zfsFieldCellTable stored;
    stored.CopyFrom(m_cells);
    m_cells.FreeBlocks();
    m_cells.Reserve(stored.GetCount());
    const uint16_t version = GetReadContext().Get();
    size_t entry = 0;
    for (size_t number = 0; zfsFieldCell* cell = stored.CellAt(number); ++number) {
        if (status == kStatusOk && IsNamed(*cell, version)) {
            if (entry >= names.GetCount() && cell->HasValue())
                status = kStatusNotSupported;
            const zccNameKey name = status == kStatusOk ? names.At(status, entry++) : zccNameKey();
            const uint16_t field = name.IsBlank() ? 0 : GetFieldNumber(name);
            if (field != 0) {
                zfsFieldCell* placed =
                    m_cells.Store(status, field, cell->GetRow(), nullptr, cell->GetKind(), nullptr, m_heapId);
                if (placed) {
                    std::swap(placed->GetValue(), cell->GetValue());
                    placed->SetFlags(cell->GetFlags());
                    NoteRow(field, cell->GetRow());
                }
            }
        }
        ReleaseFieldValue(*cell);
    }
    return status;
}
