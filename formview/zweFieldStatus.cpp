#include "formview/zweFieldStatus.h"

#include "formdefs/blocktypes.h"
#include "formdefs/zfdFieldBlocks.h"
#include "formdefs/zfdFieldInfo.h"
#include "formview/formviewconstants.h"
#include "formview/zweFieldAttributes.h"
#include "formview/zweFormHolder.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsForm.h"

#include <cassert>

namespace {

// Keeps the form's cells locked while the field is read.
class CellLock {
public:
    explicit CellLock(zfsForm& form) : m_form(form), m_status(form.LockCells()) {}
    CellLock(const CellLock&) = delete;
    CellLock& operator=(const CellLock&) = delete;
    ~CellLock() {
        if (m_status == kStatusOk)
            m_form.UnlockCells();
    }
    zccStatus Status() const { return m_status; }

private:
    zfsForm& m_form;
    zccStatus m_status;
};

constexpr uint16_t kDefinitionFlagShared = 0x10;
constexpr uint16_t kDefinitionFlagSharedByAll = 0x20;

} // namespace

zccStatus zweFieldStatus::Bind(zweFormHolder& holder, uint16_t field, uint16_t row, zfsValuePtr& valueCopy) {
    assert(m_attributes);
    valueCopy.reset();
    m_holder = &holder;
    m_copy = nullptr;
    m_field = field;
    m_row = row;
    m_cellFlags = 0;
    m_hasSourceLink = 0;
    m_linkName = zccNameKey();
    m_removeOverride = 0;
    m_firstEdit = 1;
    m_inputAllowed = m_itemized = m_itemizable = 0;

    zfsForm* form = holder.GetOwnerForm();
    if (!form || !form->GetDefinition() || field == 0)
        return kStatusNullArgument;
    const zfdFormDef& definition = *form->GetDefinition();
    zfdFieldInfo info;
    if (const zccStatus status = definition.GetFieldInfo(field, info); status != kStatusOk)
        return status;
    m_inputAllowed = (info.flags & zfdFieldRecord::kInput) != 0;
    m_itemized = (info.flags & zfdFieldRecord::kItemized) != 0 || form->IsItemization();

    uint8_t valueFlags = 0;
    {
        const CellLock lock(*form);
        if (lock.Status() != kStatusOk)
            return lock.Status();
        if (const zfsFieldCell* cell = form->FindCell(field, row, true)) {
            if (cell->HasValue()) {
                zccStatus status = kStatusOk;
                valueCopy = CopyValue(status, cell->GetValue());
                if (status != kStatusOk) {
                    valueCopy.reset();
                    return status;
                }
            }
            m_cellFlags = cell->GetFlags();
            valueFlags = cell->GetValue().GetFlags();
        }
        m_attributes->Init(info.type, info.attribute, valueFlags);
    }

    zfdDefFixedBlock links(&definition, zfdBlockType::kLinkedNames);
    zccStatus status = links.Load();
    if (status == kStatusOk) {
        zfdNamePairRecord record;
        status = links.FindRecordByKey(field, record);
        if (status == kStatusOk) {
            m_hasSourceLink = 1;
            m_linkName = record.GetFirstName();
        }
    }
    if (status != kStatusOk && status != kStatusNoSuchResource && status != kStatusKeyNotFound) {
        valueCopy.reset();
        return status;
    }
    m_itemizable = info.type == zfdFieldType::kAmount || info.type == zfdFieldType::kWholeAmount;
    return kStatusOk;
}

zccStatus zweFieldStatus::BindCopy(zweFormCopy& copy, uint16_t field, uint16_t row, zfsValuePtr& valueCopy) {
    const zccStatus status = Bind(copy.GetFormHolder(), field, row, valueCopy);
    m_copy = &copy;
    return status;
}

zfsForm* zweFieldStatus::GetForm() const {
    return m_holder ? m_holder->GetOwnerForm() : nullptr;
}

zccStatus zweFieldStatus::StoreValue(const zfsValueCell* value) {
    zfsForm* form = GetForm();
    zccStatus status = form ? kStatusOk : kStatusNullArgument;
    zfsValuePtr stored;
    if (status == kStatusOk && value)
        stored = CopyValue(status, *value);
    if (status == kStatusOk)
        status = form->SetFieldValue(m_field, m_row, std::move(stored), {.cellFlags = m_cellFlags});
    if (status == kStatusOk && m_removeOverride)
        status = form->RemoveOverride(m_field, m_row);
    if (status != kStatusOk)
        m_attributes->SetDirty(0);
    return status;
}

void zweFieldStatus::SetOverridden(bool on) {
    if (on) {
        m_removeOverride = 0;
        m_cellFlags |= kCellOverridden;
    } else {
        if (m_cellFlags & kCellOverridden)
            m_removeOverride = 1;
        m_cellFlags &= static_cast<uint16_t>(~kCellOverridden);
    }
    m_attributes->SetDirty(1);
}

void zweFieldStatus::DropSourceMarks() {
    m_attributes->SetFlag80(false);
    m_cellFlags &= static_cast<uint16_t>(~kSourceMarks);
}

void zweFieldStatus::SetAttributesDirty(uint16_t dirty) {
    m_attributes->SetDirty(dirty);
}

void zweFieldStatus::SetEstimatedMark(bool on) {
    m_attributes->SetFlag10(on);
}

bool zweFieldStatus::IsEstimatedMark() const {
    return m_attributes->IsFlag10();
}

bool zweFieldStatus::IsEditable() const {
    if (IsFromItemization())
        return false;
    return IsOverridden() || (!IsCalculated() && m_inputAllowed);
}

bool zweFieldStatus::CanItemize() const {
    if (IsFromFinance())
        return false;
    if (IsFromItemization())
        return true;
    const zfsForm* form = GetForm();
    const bool shared =
        form && (form->HasDefinitionFlag(kDefinitionFlagShared) || form->HasDefinitionFlag(kDefinitionFlagSharedByAll));
    return !IsOverridden() && !shared && m_itemizable && m_inputAllowed && !IsCalculated();
}

bool zweFieldStatus::IsCalculatedOnly() const {
    constexpr uint16_t kUserMarks = kCellConverted | kCellOverridden | kCellItemized;
    return (m_cellFlags & kUserMarks) == 0 && (IsCalculated() || !m_inputAllowed) && !m_itemized;
}

uint8_t zweFieldStatus::GetType() const {
    return m_attributes->GetType();
}

uint8_t zweFieldStatus::GetAttribute() const {
    return m_attributes->GetAttribute();
}
