#include "import/zimFormCursor.h"

#include "formdefs/enginestrings.h"
#include "formdefs/zfdEngineServices.h"
#include "foundation/chartable.h"
#include "foundation/zccDecimal.h"
#include "import/zgiPersistentData.h"
#include "import/zimImportNotation.h"
#include "returndata/zfdCellIterator.h"

#include <utility>
#include <vector>

namespace {

// Whether the title field still holds the text of an untitled copy.
bool ReadsUntitled(const zfsFieldCell& cell) {
    zccString text;
    if (cell.GetValue().GetText(text) != kStatusOk)
        return false;
    const zccString untitled = LoadEngineString(zfdStringId::kUntitledCopy);
    return !untitled.IsEmpty() && text.ToStdString().find(untitled.ToStdString()) != std::string::npos;
}

// Whether the user or an import entered a value other than the title. A default that the calculation gave a new copy
// (stored by the calculation, never typed) is no entry: the copy is as untouched as it came.
bool HasEntriesBeyondTitle(const zfsForm& form) {
    const uint16_t title = form.GetTitleFieldIndex();
    // The form answers its table only to a caller that may change it; this one only reads.
    const zfsFieldCellTable& cells = *const_cast<zfsForm&>(form).GetCellTable();
    for (uint16_t number = 0; number < form.GetCellCount(); ++number) {
        const zfsFieldCell& cell = *cells.CellAt(number);
        if (cell.GetFieldIndex() == title || cell.HasFlags(kCellStoredByCalc))
            continue;
        if ((cell.HasValue() && !cell.HasFlags(kCellCalculated)) || cell.HasFlags(kCellOverridden | kCellItemized))
            return true;
    }
    return false;
}

} // namespace

bool IsRemovableForm(const zfsForm& form) {
    if (form.IsEmptyTree())
        return true;
    if ((form.GetState() & kStateLeadForm) || form.HasChildForms())
        return false;
    const uint16_t kind = form.GetKind();
    if (kind == zfdFormKind::kItemization)
        return !form.HasEnteredData(false);
    if (kind != zfdFormKind::kAttachment && kind != zfdFormKind::kAssociated)
        return false;
    if (HasEntriesBeyondTitle(form))
        return false;
    const uint16_t title = form.GetTitleFieldIndex();
    const zfsFieldCell* cell = title ? form.FindCell(title) : nullptr;
    return !cell || ReadsUntitled(*cell);
}

zccStatus zimFormCursor::Resolve(const zccNameKey& field, uint16_t& index) const {
    if (!m_form)
        return kStatusNoObject;
    zccStatus status = kStatusOk;
    index = m_form->FindFieldByName(status, field);
    return status;
}

template <typename Change>
zccStatus zimFormCursor::ChangeCellsWithFlag(uint16_t flag, Change change) {
    if (!m_form)
        return kStatusNoObject;
    zccStatus status = kStatusOk;
    // The positions first: a change may take the cell out of the walk.
    std::vector<std::pair<uint16_t, uint16_t>> positions;
    {
        const zfsCellLock lock(status, *m_form);
        zfdCellIterator cells(m_form, 0, flag, false, true);
        for (zfsFieldCell* cell = cells.First(status); cell && status == kStatusOk; cell = cells.Next(status))
            positions.emplace_back(cell->GetFieldIndex(), cell->GetRow());
    }
    for (const auto& [field, row] : positions) {
        if (status == kStatusOk)
            status = change(field, row);
    }
    return status;
}

zccStatus zimFormCursor::ClearValuesWithFlag(uint16_t flag) {
    return ChangeCellsWithFlag(
        flag, [&](uint16_t field, uint16_t row) { return m_form->SetFieldValue(field, row, nullptr); });
}

zccStatus zimFormCursor::ClearFlagOfCells(uint16_t flag) {
    return ChangeCellsWithFlag(flag, [&](uint16_t field, uint16_t row) {
        if (zfsFieldCell* cell = m_form->FindCell(field, row, true))
            cell->ClearFlags(flag);
        return kStatusOk;
    });
}

zccStatus zimFormCursor::ClearFieldWithFlag(const zccNameKey& field, uint16_t row, uint16_t flag) {
    uint16_t index = 0;
    zccStatus status = Resolve(field, index);
    if (status != kStatusOk)
        return status;
    const zfsFieldCell* cell = m_form->FindCell(index, row, true);
    return cell && cell->HasFlags(flag) ? m_form->SetFieldValue(index, row, nullptr) : kStatusOk;
}

zccStatus zimFormCursor::ClearFieldFlag(const zccNameKey& field, uint16_t row, uint16_t flag) {
    uint16_t index = 0;
    zccStatus status = Resolve(field, index);
    if (status != kStatusOk)
        return status;
    if (zfsFieldCell* cell = m_form->FindCell(index, row, true); cell && cell->HasFlags(flag))
        cell->ClearFlags(flag);
    return kStatusOk;
}

zccStatus zimFormCursor::SetFieldFromText(const zccNameKey& field, uint16_t row, uint16_t cellFlag,
                                          std::string_view text) {
    uint16_t index = 0;
    zccStatus status = Resolve(field, index);
    const uint8_t type = status == kStatusOk ? m_form->GetFieldType(status, index) : 0;
    zfsValuePtr value = status == kStatusOk ? MakeValueFromImportText(status, type, text) : nullptr;
    if (status != kStatusOk)
        return status;
    if (!value)
        return kStatusOutOfMemory;
    return m_form->SetFieldValue(index, row, std::move(value), {.cellFlags = cellFlag});
}

zccStatus zimFormCursor::CreateItemization(const zccNameKey& field, uint16_t row, zimFormCursor& out) {
    uint16_t index = 0;
    zccStatus status = Resolve(field, index);
    zccNameKey name;
    if (status == kStatusOk) {
        const zfsDefinitionLock lock(status, *m_form);
        if (status == kStatusOk)
            status = m_form->GetDefinition()->GetItemizationFormName(index, name);
    }
    zfsForm* itemization =
        status == kStatusOk ? zfsForm::zfsFormForParentField(status, *m_form, name, index, row) : nullptr;
    out.SetForm(itemization);
    return status;
}

zccStatus zimFormCursor::FindItemization(const zccNameKey& field, uint16_t row, zimFormCursor& out) {
    uint16_t index = 0;
    const zccStatus status = Resolve(field, index);
    out.SetForm(status == kStatusOk ? m_form->FindItemizationForm(index, row) : nullptr);
    return status;
}

zccStatus zimFormCursor::FindFirstEmptyRow(const zccNameKey& field, uint16_t& row) {
    row = 0;
    zccStatus status = kStatusOk;
    const uint16_t rows = GetLineRows(status, field);
    for (uint16_t candidate = 1; candidate <= rows && status == kStatusOk; ++candidate) {
        if (IsFieldEmpty(status, field, candidate)) {
            row = candidate;
            break;
        }
    }
    return status;
}

zccStatus zimFormCursor::TransferValue(const zccNameKey& field, uint16_t row, zimFormCursor& to,
                                       const zccNameKey& toField, uint16_t toRow, bool clearSource) {
    uint16_t index = 0;
    uint16_t toIndex = 0;
    zccStatus status = Resolve(field, index);
    if (status == kStatusOk)
        status = to.Resolve(toField, toIndex);
    if (status != kStatusOk)
        return status;
    const zfsFieldCell* cell = m_form->FindCell(index, row);
    if (!cell)
        return clearSource ? m_form->SetFieldValue(index, row, nullptr) : kStatusOk;
    const uint16_t cellFlags = cell->GetFlags();
    const uint8_t toType = to.m_form->GetFieldType(status, toIndex);
    zfsValuePtr copy = MakeValue();
    if (!copy)
        return kStatusOutOfMemory;
    if (IsHeapValueType(toType)) {
        copy->Assign(status, cell->GetValue());
    } else {
        zccDecimal number;
        status = cell->GetValue().ToDecimal(number);
        copy->InitFromDecimal(status, toType, number, cell->GetValue().GetFlags());
    }
    if (status == kStatusOk && clearSource)
        status = m_form->SetFieldValue(index, row, nullptr);
    if (status == kStatusOk)
        status = to.m_form->SetFieldValue(toIndex, toRow, std::move(copy),
                                          {.cellFlags = static_cast<uint16_t>(cellFlags & ~kCellHasValue)});
    return status;
}

zccStatus zimFormCursor::MoveValue(const zccNameKey& field, uint16_t row, zimFormCursor& to, const zccNameKey& toField,
                                   uint16_t toRow) {
    return TransferValue(field, row, to, toField, toRow, true);
}

zccStatus zimFormCursor::CopyValue(const zccNameKey& field, uint16_t row, zimFormCursor& to, const zccNameKey& toField,
                                   uint16_t toRow) {
    return TransferValue(field, row, to, toField, toRow, false);
}

zccStatus zimFormCursor::CreateChildForm(const zccNameKey& name, zimFormCursor& out) {
    if (!m_form)
        return kStatusNoObject;
    zccStatus status = kStatusOk;
    out.SetForm(zfsForm::zfsFormChild(status, *m_form, name, 0));
    return status;
}

std::unique_ptr<zfsFormIterator> zimFormCursor::ChildForms(zccStatus& status, const zccNameKey& name) const {
    if (!m_form) {
        status = kStatusNoObject;
        return nullptr;
    }
    return std::make_unique<zfsFormIterator>(status, *m_form, zfsFormOrder{}, zfsFormFilter{.name = name});
}

uint16_t zimFormCursor::GetHighestChildCopy(const zccNameKey& name) const {
    return m_form ? m_form->GetHighestChildCopyNumber(name) : 0;
}

namespace {

const zgiPersistentData* TagOf(const zfsForm& form) {
    return dynamic_cast<const zgiPersistentData*>(form.FindRecordByType(zgiPersistentData::kClassId));
}

} // namespace

zccStatus zimFormCursor::AttachTag(const zccString& text) {
    if (!m_form)
        return kStatusNoObject;
    if (text.IsEmpty())
        return kStatusOk;
    zccStatus status = kStatusOk;
    auto* tag = new zgiPersistentData(status, *m_form);
    if (status != kStatusOk) {
        delete tag;
        return status;
    }
    tag->SetText(text);
    tag->MarkModified();
    return kStatusOk;
}

bool zimFormCursor::HasTag(const zccString& text) const {
    const zgiPersistentData* tag = m_form ? TagOf(*m_form) : nullptr;
    return tag && tag->GetText().EqualsNoCase(text);
}

zccStatus zimFormCursor::FindTaggedChild(const zccNameKey& name, const zccString& text, zimFormCursor& out) const {
    out.Clear();
    zccStatus status = kStatusOk;
    const std::unique_ptr<zfsFormIterator> children = ChildForms(status, name);
    for (zfsForm* child = children ? children->FirstMatch() : nullptr; child && status == kStatusOk;
         child = children->NextMatch()) {
        if (zimFormCursor(child).HasTag(text)) {
            out.SetForm(child);
            break;
        }
    }
    return status;
}

zccStatus zimFormCursor::FindUntaggedChild(const zccNameKey& name, uint16_t copy, zimFormCursor& out) const {
    out.Clear();
    zccStatus status = kStatusOk;
    const std::unique_ptr<zfsFormIterator> children = ChildForms(status, name);
    for (zfsForm* child = children ? children->FirstMatch() : nullptr; child && status == kStatusOk;
         child = children->NextMatch()) {
        if (!TagOf(*child) && child->GetCopyNumber() == copy) {
            out.SetForm(child);
            break;
        }
    }
    return status;
}

bool zimFormCursor::IsFieldEmpty(zccStatus& status, const zccNameKey& field, uint16_t row) {
    if (!m_form) {
        status = kStatusNoObject;
        return false;
    }
    const zfsCellLock lock(status, *m_form);
    if (status != kStatusOk)
        return false;
    const uint16_t index = m_form->FindField(field);
    const zfsFieldCell* cell = index ? m_form->FindCell(index, row) : nullptr;
    // Only a copy has a title that can still read "ohne Titel"; its field is known to the form.
    return !cell || (index == m_form->GetTitleFieldIndex() && ReadsUntitled(*cell));
}

uint16_t zimFormCursor::GetLineRows(zccStatus& status, const zccNameKey& field) const {
    if (status == kStatusOk && !m_form)
        status = kStatusNoObject;
    if (status != kStatusOk)
        return 0;
    const zfsDefinitionLock lock(status, *m_form);
    const uint16_t index = status == kStatusOk ? m_form->FindFieldByName(status, field) : 0;
    return status == kStatusOk ? m_form->GetDefinition()->GetRowCountOfField(index) : 0;
}

bool zimFormCursor::HasLineRows(const zccNameKey& field) const {
    zccStatus status = kStatusOk;
    const uint16_t rows = GetLineRows(status, field);
    return status == kStatusOk && rows != 0;
}

bool zimFormCursor::IsRemovable() const {
    return m_form && IsRemovableForm(*m_form);
}

bool zimFormCursor::IsTitleField(const zccNameKey& field) const {
    if (!m_form || !m_form->GetDefinition())
        return false;
    const zccString title = m_form->GetDefinition()->GetHeaderString(zfdFormHeader::kTitleField);
    return !title.IsEmpty() && zccNameKey(zccTextView(title.ToStdString())) == field;
}

uint16_t zimFormCursor::GetUsedRows(zccStatus& status, const zccNameKey& field) const {
    if (status == kStatusOk)
        status = m_form ? kStatusOk : kStatusNoObject;
    const uint16_t line = status == kStatusOk ? m_form->GetFieldLineByName(status, field) : 0;
    return status == kStatusOk && line ? m_form->GetRowCount(status, line) : 0;
}

uint16_t zimFormCursor::GetCellFlags(zccStatus& status, const zccNameKey& field, uint16_t row) const {
    uint16_t index = 0;
    if (status == kStatusOk)
        status = Resolve(field, index);
    const zfsFieldCell* cell = status == kStatusOk ? m_form->FindCell(index, row, true) : nullptr;
    return cell ? cell->GetFlags() : 0;
}
