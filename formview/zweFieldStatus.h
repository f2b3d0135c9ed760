#pragma once

#include "foundation/status.h"
#include "foundation/zccNameKey.h"
#include "foundation/zccObject.h"
#include "returndata/zfsValueCell.h"

#include <cstdint>

class zfsForm;
class zweFieldAttributes;
class zweFormCopy;
class zweFormHolder;

// The on-screen state of one field of one form in one row: a copy of the field cell's flags, whether the definition
// lets the user type into it, whether it carries an itemization, and the form a link record names. It fills the
// field's attribute descriptor and stores an edited value back into the form.
//
// Between two bindings only SetOverridden and DropSourceMarks change the copy of the cell flags; what the
// recalculation does to the form's cell is seen at the next binding.
class zweFieldStatus : public zccObject {
public:
    explicit zweFieldStatus(zweFieldAttributes* attributes) : m_attributes(attributes) {}

    // The copy of the stored value, when the field holds one, is the caller's.
    zccStatus Bind(zweFormHolder& holder, uint16_t field, uint16_t row, zfsValuePtr& valueCopy);
    zccStatus BindCopy(zweFormCopy& copy, uint16_t field, uint16_t row, zfsValuePtr& valueCopy);
    // Through the form's set-value operation, which rounds, checks and queues the change for recalculation; then a
    // given-up override leaves the form's cell. A failure leaves the descriptor clean.
    zccStatus StoreValue(const zfsValueCell* value);

    void SetOverridden(bool on);
    // The calculated, converted, imported and finance-program marks leave the copy; the form's cell keeps them.
    void DropSourceMarks();
    void SetAttributesDirty(uint16_t dirty);
    void SetEstimatedMark(bool on);

    bool IsFromFinance() const { return (m_cellFlags & 0x80) != 0; }
    bool IsOverridden() const { return (m_cellFlags & 0x08) != 0; }
    bool IsFromItemization() const { return (m_cellFlags & 0x10) != 0; }
    bool IsCalculated() const { return (m_cellFlags & 0x02) != 0; }
    bool IsEstimatedMark() const;
    // Never a field filled by an itemization; always an overridden one; else one that is not calculated and is
    // open to input.
    bool IsEditable() const;
    bool CanItemize() const;
    bool IsCalculatedOnly() const;

    zweFormHolder* GetFormHolder() const { return m_holder; }
    zfsForm* GetForm() const;
    zweFormCopy* GetCopy() const { return m_copy; }
    void GetFieldRow(uint16_t& field, uint16_t& row) const {
        field = m_field;
        row = m_row;
    }
    uint16_t GetCellFlags() const { return m_cellFlags; }
    bool HasSourceLink() const { return m_hasSourceLink != 0; }
    void GetLinkName(zccNameKey& name) const { name = m_linkName; }
    uint8_t GetType() const;
    uint8_t GetAttribute() const;
    uint16_t GetFirstEdit() const { return m_firstEdit; }
    void SetFirstEdit(uint16_t firstEdit) { m_firstEdit = firstEdit; }
    bool IsInputAllowed() const { return m_inputAllowed != 0; }
    bool IsItemized() const { return m_itemized != 0; }

private:
    zweFieldAttributes* m_attributes;
    zweFormHolder* m_holder = nullptr;
    zweFormCopy* m_copy = nullptr;
    uint16_t m_field = 0;
    uint16_t m_row = 0;
    uint16_t m_cellFlags = 0;
    uint16_t m_hasSourceLink = 0;
    zccNameKey m_linkName;
    uint16_t m_removeOverride = 0;
    uint16_t m_itemizable = 0;
    uint16_t m_inputAllowed = 0;
    uint16_t m_firstEdit = 0;
    uint16_t m_itemized = 0;
};
