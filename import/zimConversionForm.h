#pragma once

// A form of a return written with other definitions, read without them: its cells are keyed by the numbers that the
// conversion program gives the form's fields (their places, from 1, in the form's entry of the source name table),
// and it knows of its fields only what that entry says.

#include "formdefs/zfdConversionMap.h"
#include "returndata/zfsFieldCellTable.h"
#include "returndata/zfsFormBase.h"
#include "returndata/zfsFormMemberItem.h"
#include "returndata/zfsValueCell.h"
#include "returndata/zfsValueHeap.h"

#include <vector>

class zimConversionContainer;

class zimConversionForm final : public zfsFormBase {
public:
    // An empty form for the reader; it takes its place when it has read its header.
    explicit zimConversionForm(zccStatus& status, zimConversionContainer& container);
    // A new form of the name index, at the top of the container or under the parent.
    zimConversionForm(zccStatus& status, zimConversionContainer& container, zimConversionForm* parent,
                      uint16_t nameIndex, uint16_t copyNumber);
    ~zimConversionForm() override;

    // The form along the path of (name index, copy number) pairs: the first among the container's top forms, each
    // further one among the children of the one before. Missing forms are made when `create`.
    static zimConversionForm* FindOrCreateByPath(zccStatus& status,
                                                 const std::vector<std::pair<uint16_t, uint16_t>>& path, bool create,
                                                 zimConversionContainer& container);

    uint16_t GetNameIndex() const { return m_nameIndex; }
    const zfdBlockEntryC& GetEntry() const { return m_entry; }
    zimConversionForm* GetParent() const { return m_parent; }
    const std::vector<zimConversionForm*>& GetChildren() const { return m_children; }
    uint16_t GetHighestCopy(uint16_t nameIndex) const;

    // A copy of the cell's value; none without a cell.
    zfsValuePtr CopyFieldValue(zccStatus& status, uint16_t field, uint16_t row) const;
    const zfsFieldCell* FindCell(uint16_t field, uint16_t row) const { return m_cells.Find(field, row); }
    // The first itemization bound to the field and row.
    zimConversionForm* FindItemizationItem(uint16_t field, uint16_t row) const;
    uint16_t GetFieldNumber(const zccNameKey& name) const;
    // The type byte the entry gives the field; 0 for a field it does not list.
    uint8_t GetFieldKind(uint16_t field) const;

    // Rows of a table given by the name of its line.
    bool IsRowUsed(const zccNameKey& table, uint16_t row) const;
    uint16_t GetLastUsedRow(const zccNameKey& table) const;
    uint16_t GetFirstFreeRow(const zccNameKey& table) const;
    uint16_t CountUsedRows(const zccNameKey& table) const;

    // The form set interface.
    uint16_t GetKind() const override { return m_kind; }
    uint16_t GetKindClass() const override { return kKindClassOwn; }
    const zccNameKey& GetNameKey() const override { return m_name; }
    // Binds the form to its entry; kStatusFormDefNotFound for a name the table does not list.
    zccStatus SetNameKey(const zccNameKey& name) override;
    uint16_t GetCopyNumber() const override { return m_copyNumber; }
    uint32_t GetFormId() const override { return m_formId; }
    void SetFormId(uint32_t formId) override { m_formId = formId; }
    zfsFormSetBase* GetFormSet() const override;
    zfsFormBase* GetParentForm() const override { return m_parent; }
    uint16_t GetParentField() const override { return m_parentField; }
    uint16_t GetParentRow() const override { return m_parentRow; }
    size_t GetChildCount() const override { return m_children.size(); }
    zfsFormBase* GetChildAt(size_t index) const override {
        return index < m_children.size() ? m_children[index] : nullptr;
    }
    zfsFormBase* FindChildFormById(const zccNameKey& name, uint32_t formId) const override;
    zccStatus AttachLoaded(zfsFormBase* parent, const zccNameKey& name, uint16_t copyNumber, uint32_t formId) override;
    zccStatus AttachToParentField(zfsFormBase& parent, const zccNameKey& name, uint16_t copyNumber, uint32_t formId,
                                  const zccNameKey& parentFieldName, uint16_t parentRow) override;
    zccStatus GetFieldName(uint16_t field, zccNameKey& name) const override;
    uint16_t FindFieldByName(zccStatus& status, const zccNameKey& name) const override;
    uint8_t GetFieldType(zccStatus& status, uint16_t field) const override;
    uint16_t GetRowOfLabel(zccStatus& status, uint16_t field, zccTextView label) const override;
    std::optional<uint8_t> GetFirstRowLabel(zccStatus& status, uint16_t field) const override;
    zccStatus GetRowLabel(uint16_t field, uint16_t row, zccString& label) const override;
    zccStatus LockCells() override;
    void UnlockCells() override;
    zccStatus LockDefinition() const override { return kStatusOk; }
    void UnlockDefinition() const override {}
    zfsFieldCellTable* GetCellTable() override { return &m_cells; }
    zfsValueHeap* GetValueHeap() override { return &m_heap; }
    int16_t GetHeapId() const override { return m_heapId; }
    void SetHeapId(int16_t heapId) override { m_heapId = heapId; }
    // Only binary returns are converted: the text slots refuse.
    void RewindCells() override {}
    bool NextFieldReference(zccStatus& status, zfdFieldRef&) override;
    zccStatus StoreFieldReference(const zfdFieldRef&) override { return kStatusNotSupported; }
    zccStatus StoreReadReference(zfdFieldRef&, bool, const std::string_view*) override { return kStatusNotSupported; }
    zccStatus AddLinkRecord(zfsFormMemberItem&) override { return kStatusOk; }
    void RemoveLinkRecord(zfsFormMemberItem&) override {}
    const zccObjectArray<zfsFormMemberItem>& GetLinkRecords() const override { return m_noLinks; }

protected:
    // Keys the stored cells by the program's numbers through the names stored behind them.
    zccStatus AdoptLoadedCells(zccArchive& archive) override;

private:
    struct Range {
        uint16_t first = 0;
        uint16_t last = 0;
        zccNameKey name;
        uint8_t label = 0;
        uint16_t highestRow = 0;
    };

    zccStatus Bind(uint16_t nameIndex);
    zccStatus Join(zimConversionForm* parent, uint16_t copyNumber, uint32_t formId);
    void BuildRanges();
    void NoteRow(uint16_t field, uint16_t row);
    const Range* FindRange(const zccNameKey& table) const;
    const Range* RangeOfField(uint16_t field) const;

    zimConversionContainer& m_container;
    zimConversionForm* m_parent = nullptr;
    std::vector<zimConversionForm*> m_children; // owned
    zccNameKey m_name;
    uint16_t m_kind = 0;
    uint16_t m_copyNumber = 0;
    uint32_t m_formId = 0;
    uint16_t m_parentField = 0;
    uint16_t m_parentRow = 0;
    uint16_t m_nameIndex = 0;
    bool m_bound = false;
    zfdBlockEntryC m_entry;
    std::vector<Range> m_ranges;
    zfsFieldCellTable m_cells;
    zfsValueHeap m_heap;
    int16_t m_heapId = -1;
    int m_cellLocks = 0;
    zccObjectArray<zfsFormMemberItem> m_noLinks;
};
