// Reading a form: what its definition says about a field, and what the field's cell holds.

#include "returndata/zfsForm.h"

#include "returndata/zfdFieldRef.h"

#include <algorithm>

zccStatus zfsForm::GetFieldName(uint16_t field, zccNameKey& name) const {
    zccStatus status = kStatusOk;
    const zfsDefinitionLock lock(status, *this);
    if (const zfdFieldRecord* record = status == kStatusOk ? m_definition->GetFieldRecord(field) : nullptr)
        name = record->name;
    return status;
}

uint16_t zfsForm::FindFieldByName(zccStatus& status, const zccNameKey& name) const {
    const zfsDefinitionLock lock(status, *this);
    if (status != kStatusOk)
        return 0;
    const uint16_t field = name.IsBlank() ? 0 : m_definition->FindField(name);
    if (field == 0)
        status = kStatusNameNotFound;
    return field;
}

uint16_t zfsForm::FindField(const zccNameKey& name) const {
    zccStatus ignored = kStatusOk;
    return FindFieldByName(ignored, name);
}

zfdFieldRecord zfsForm::GetFieldDefLocked(zccStatus& status, uint16_t field) const {
    const zfsDefinitionLock lock(status, *this);
    if (status != kStatusOk)
        return {};
    if (const zfdFieldRecord* record = m_definition->GetFieldRecord(field))
        return *record;
    status = kStatusNameNotFound;
    return {};
}

uint8_t zfsForm::GetFieldType(zccStatus& status, uint16_t field) const {
    return GetFieldDef(status, field).type;
}

uint8_t zfsForm::GetFieldAttribute(zccStatus& status, uint16_t field) const {
    return GetFieldDef(status, field).attribute;
}

uint16_t zfsForm::GetFieldLine(zccStatus& status, uint16_t field) const {
    const zfsDefinitionLock lock(status, *this);
    return status == kStatusOk ? m_definition->FindLineOfField(field) : 0;
}

uint16_t zfsForm::GetFieldLineByName(zccStatus& status, const zccNameKey& name) const {
    return GetFieldLine(status, FindField(name));
}

zfsFieldCell* zfsForm::FindCellByName(zccStatus& status, const zccNameKey& name, uint16_t row, bool any) {
    const uint16_t field = FindFieldByName(status, name);
    return status == kStatusOk ? FindCell(field, row, any) : nullptr;
}

zfsValuePtr zfsForm::GetFieldValue(zccStatus& status, uint16_t field, uint16_t row, bool any) const {
    const zfsFieldCell* cell = status == kStatusOk ? FindCell(field, row, any) : nullptr;
    return cell ? CopyValue(status, cell->GetValue()) : nullptr;
}

zfsValuePtr zfsForm::GetFieldValueByName(zccStatus& status, const zccNameKey& name, uint16_t row, bool any) const {
    const uint16_t field = FindFieldByName(status, name);
    return GetFieldValue(status, field, row, any);
}

bool zfsForm::CanEnterField(uint16_t field, uint16_t row) const {
    const zfsFieldCell* cell = FindCell(field, row, true);
    const uint8_t valueFlags = cell ? cell->GetValue().GetFlags() : 0;
    if (valueFlags & kValueInError)
        return false;
    return !(valueFlags & kValueEstimated) || (cell->IsPurelyCalculated() && !FindChildAtField(field, row));
}

bool zfsForm::IsItemizedField(zccStatus& status, uint16_t field, uint16_t row) const {
    if (IsItemization())
        return false;
    const zfdFieldRecord record = GetFieldDef(status, field);
    if (record.type != kTypeAmount && record.type != kTypeWholeAmount)
        return false;
    const zfsFieldCell* cell = FindCell(field, row, true);
    if (!cell)
        return record.Has(zfdFieldRecord::kInput);
    return cell->HasFlags(kCellHasValue | kCellItemized) ||
           (record.Has(zfdFieldRecord::kInput) && !cell->HasFlags(kCellOverridden) &&
            !cell->HasFlags(kCellHasValue | kCellCalculated));
}

zfsFieldCell* zfsForm::NextCell(zccStatus& status) {
    if (status == kStatusOk && !AreCellsLocked())
        status = kStatusCellsNotLocked;
    return status == kStatusOk && m_cellWalk < m_cells.GetCount() ? m_cells.CellAt(m_cellWalk++) : nullptr;
}

zfsFieldCell* zfsForm::NextCellWithName(zccStatus& status, zccNameKey& fieldName) {
    zfsFieldCell* cell = NextCell(status);
    fieldName = {};
    if (cell)
        status = GetFieldName(cell->GetFieldIndex(), fieldName);
    return status == kStatusOk ? cell : nullptr;
}

const zfsFieldCell* zfsForm::NextCellToWrite(zccStatus& status, zccNameKey& fieldName) {
    const zfsFieldCell* cell = NextCellWithName(status, fieldName);
    while (cell && !cell->HasValue() && !cell->HasFlags(kCellOverridden))
        cell = NextCellWithName(status, fieldName);
    return cell;
}

bool zfsForm::NextFieldReference(zccStatus& status, zfdFieldRef& reference) {
    zccNameKey name;
    const zfsFieldCell* cell = NextCellToWrite(status, name);
    if (!cell)
        return false;

    zccString rowLabel;
    if (cell->GetRow() != 0) {
        const uint16_t field = cell->GetFieldIndex();
        // A form has few fields in tables: the labels of those met are looked for one by one.
        auto known = std::ranges::find(m_walkLabels, field, &RowLabels::field);
        if (known == m_walkLabels.end())
            known = m_walkLabels.insert(known, DescribeRowLabels(field, m_definition));
        else if (known->definition != m_definition || known->status != kStatusOk)
            *known = DescribeRowLabels(field, m_definition);
        const RowLabels& labels = *known;
        status = FormatRowLabel(labels, cell->GetRow(), rowLabel);
    }
    reference.SetAll(name, cell->GetFieldIndex(), rowLabel, cell->GetRow(), cell->GetKind(), cell->GetFlags());
    if (cell->HasValue())
        reference.GetValueCell().Assign(status, cell->GetValue());
    else
        reference.GetValueCell().SetRaw(status, cell->GetValue().GetType(), 0);
    return status == kStatusOk;
}
