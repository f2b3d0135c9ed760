#pragma once

#include "formdefs/zfdFormDef.h"
#include "returndata/zfsFieldCellTable.h"
#include "returndata/zfsFormBase.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsMemberList.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

class zfsAuxTable;
class zfsFormCalcState;
class zfsLinkRecord;

// Bits of a form's state word.
constexpr uint16_t kStatePrintMark = 0x04;
constexpr uint16_t kStateLeadForm = 0x08;

// Form kinds are bits, so that a mask can name several.
constexpr uint16_t kTopLevelKinds = zfdFormKind::kMain | zfdFormKind::kAttachment;
constexpr uint16_t kAllFormKinds = kTopLevelKinds | zfdFormKind::kAssociated | zfdFormKind::kItemization;

// What keeps a form from being removed without a question; see zfsForm::HasDataSummary.
struct zfsDataSummary {
    static constexpr uint16_t kLeadForm = 0x01;
    static constexpr uint16_t kHasChildren = 0x02;
    static constexpr uint16_t kHasItemizations = 0x04;
    static constexpr uint16_t kHasActiveChild = 0x08;

    bool empty = true;
    uint16_t flags = 0;
};

// How zfsForm::SetFieldValue stores a value: whether the change is queued for the engine, the cell's flags, whether
// the check-box group rules apply, and whether the change counts for the form.
struct zfsStoreOptions {
    bool queueChange = true;
    uint16_t cellFlags = 0;
    bool groupRules = true;
    bool countChange = true;
};

// One copy of one form in a form set. The set, or the parent form, owns it; `delete` takes it out of both, with all
// that hangs below it. Operations take the locks they need themselves. Cells keep their address while the form lives.
class zfsForm final : public zfsFormBase, public zccFormOwner {
public:
    static constexpr uint16_t kClassId = 301;
    static constexpr zccNameKey kMarkerFieldName = "__POR__";
    static constexpr zccNameKey kParentTitleFieldName = "TTL";

    // ---- Life and identity (zfsForm.cpp)

    // A return's forms are made and dropped together, a few hundred at a time, when it is opened and closed: the memory
    // of dropped forms waits for the next ones instead of going back to the allocator.
    static void* operator new(size_t size);
    static void operator delete(void* memory, size_t size);

    // Each gives null, and leaves no form behind, when it sets the status. Copy number 0 asks for the next free one;
    // any other makes the missing lower copies first. Without `calculate` the form's items are not queued.
    static zfsForm* Create(zccStatus& status, zfsFormSet& formSet, const zccNameKey& name, uint16_t copyNumber = 0,
                           bool calculate = true);
    static zfsForm* zfsFormFromDefinition(zccStatus& status, zfsFormSet& formSet, zfdFormDef& definition,
                                          uint16_t copyNumber = 0);
    static zfsForm* zfsFormChild(zccStatus& status, zfsForm& parent, const zccNameKey& name, uint16_t copyNumber = 0,
                                 bool calculate = true);
    static zfsForm* zfsFormChildFromDefinition(zccStatus& status, zfsForm& parent, zfdFormDef& definition,
                                               uint16_t copyNumber = 0);
    // A child that belongs to one field and row of its parent: an itemization.
    static zfsForm* zfsFormForParentField(zccStatus& status, zfsForm& parent, const zccNameKey& name, uint16_t field,
                                          uint16_t row, bool calculate = true);
    // Nameless, and the caller's, until AttachLoaded.
    static zfsForm* zfsFormForLoading(zccStatus& status, zfsFormSet& formSet);
    ~zfsForm() override;

    zccStatus AttachLoaded(zfsFormBase* parent, const zccNameKey& name, uint16_t copyNumber, uint32_t formId) override;
    zccStatus AttachToParentField(zfsFormBase& parent, const zccNameKey& name, uint16_t copyNumber, uint32_t formId,
                                  const zccNameKey& parentFieldName, uint16_t parentRow) override;
    zccStatus SetNameKey(const zccNameKey& name) override;
    zccStatus ResolveDefinition();
    // Whether the definition's data is of the version this program calculates with.
    zccStatus CheckDataVersion() const;

    // By name, copy number, parent, parent field and parent row.
    int Compare(const zccObject* other) const override;
    uint16_t ClassId() const override { return kClassId; }

    // Null only in a form for loading that has no name yet.
    zfdFormDef* GetDefinition() const { return m_definition; }
    bool HasDefinitionFlag(uint16_t flag) const { return m_definition && m_definition->TestFlags(0, flag); }
    zfsFormSet* GetFormSet() const override { return &m_formSet; }
    // Whether the form has joined its set's lists of forms (or tried to) and not left them.
    bool IsListed() const { return m_listed; }
    // Null when the form was made without an engine.
    zfsFormCalcState* GetCalcState() const { return m_calcState.get(); }

    uint16_t GetKind() const override { return m_kind; }
    bool IsItemization() const { return m_kind == zfdFormKind::kItemization; }
    uint16_t GetKindClass() const override;
    const zccNameKey& GetNameKey() const override { return m_name; }
    void CopyNameKey(zccNameKey& name) const { name = m_name; }
    uint32_t GetFormId() const override { return m_formId; }
    void SetFormId(uint32_t formId) override;

    uint16_t GetState() const override { return m_state; }
    void SetState(uint16_t state) override { m_state = state; }
    void SetStateFlags(uint16_t flags) { m_state |= flags; }
    void ClearStateFlags(uint16_t flags) { m_state &= static_cast<uint16_t>(~flags); }

    // Where a form window last stood. kStatusNoCurrentForm when no field is current.
    void SetCursor(uint16_t field, uint16_t row);
    zccStatus GetCursor(uint16_t& field, uint16_t& row) const;

    // Scratch space of the form iterators and of the text writer.
    bool GetIteratorMark() const { return m_iteratorMark; }
    void SetIteratorMark(bool mark) override { m_iteratorMark = mark; }

    zfsRecordList& GetRecordList() { return Records(); }
    zfsRecordList& GetKeyedRecordList() { return KeyedRecords(); }
    zccPersistentBase* FindRecordByType(uint16_t classId) const { return Records().Find(classId); }
    bool AllRecordsPersistent() const;
    zccFormSetOwner* OwningFormSet() const override { return &m_formSet; }

    // ---- Copy numbers (zfsFormCopies.cpp)

    uint16_t GetCopyNumber() const override { return m_copyNumber; }
    zccStatus SetCopyNumber(uint16_t copyNumber);
    // This form has left these copies: those behind it move up, unless their numbers are the rows of a master.
    zccStatus CloseCopyGap(std::span<zfsForm* const> copies) const;

    // ---- Fields of the definition, locks and cells (zfsFormFields.cpp)

    // Inline, as every calculation item takes both locks of its form: the compiler calls them without the table of
    // virtual functions where it knows the form, and then without a call.
    zccStatus LockCells() override {
        if (m_cellLocks++ == 0)
            m_cells.Lock();
        return kStatusOk;
    }
    void UnlockCells() override {
        if (m_cellLocks != 0 && --m_cellLocks == 0) {
            m_cells.Unlock();
            if (m_keptChanges != 0 || m_keepsReadFields)
                FinishReadStores();
        }
    }
    bool AreCellsLocked() const { return m_cellLocks != 0; }
    zccStatus LockDefinition() const override { return m_definition ? m_definition->LockTables() : kStatusNoObject; }
    void UnlockDefinition() const override {
        if (m_definition)
            m_definition->UnlockTables();
    }

    zccStatus GetFieldName(uint16_t field, zccNameKey& name) const override;
    uint16_t FindFieldByName(zccStatus& status, const zccNameKey& name) const override;
    // 0 for a field the form does not have, which is no failure here.
    uint16_t FindField(const zccNameKey& name) const;
    // A copy of the record; empty, with kStatusNameNotFound, when there is none. Most look-ups find the tables decoded
    // and current: then the record is read in place, without a lock.
    zfdFieldRecord GetFieldDef(zccStatus& status, uint16_t field) const {
        if (status != kStatusOk || !m_definition || !m_definition->AreTablesCurrent())
            return GetFieldDefLocked(status, field);
        if (const zfdFieldRecord* record = m_definition->GetKeptFieldRecord(field))
            return *record;
        status = kStatusNameNotFound;
        return {};
    }
    // The record without a copy where the tables are decoded and current: it stays in place while they are. Otherwise
    // GetFieldDef's copy, made in `copy`. Null, with kStatusNameNotFound or the failed status, when there is none.
    const zfdFieldRecord* GetFieldDefIn(zccStatus& status, uint16_t field, zfdFieldRecord& copy) const {
        if (status == kStatusOk && m_definition && m_definition->AreTablesCurrent()) {
            if (const zfdFieldRecord* record = m_definition->GetKeptFieldRecord(field))
                return record;
            status = kStatusNameNotFound;
            return nullptr;
        }
        copy = GetFieldDefLocked(status, field);
        return status == kStatusOk ? &copy : nullptr;
    }
    uint8_t GetFieldType(zccStatus& status, uint16_t field) const override;
    uint8_t GetFieldAttribute(zccStatus& status, uint16_t field) const;
    // The index of the line the field lies on, 0 for none.
    uint16_t GetFieldLine(zccStatus& status, uint16_t field) const;
    uint16_t GetFieldLineByName(zccStatus& status, const zccNameKey& name) const;

    zfsFieldCellTable* GetCellTable() override { return &m_cells; }
    zfsValueHeap* GetValueHeap() override { return &m_heap; }
    int16_t GetHeapId() const override { return m_heapId; }
    void SetHeapId(int16_t heapId) override { m_heapId = heapId; }
    uint16_t GetCellCount() const { return m_cells.GetCount(); }

    // Without `any`, only a cell that holds a value. Inline: every read and store of a calculation asks.
    zfsFieldCell* FindCell(uint16_t field, uint16_t row = 0, bool any = false) {
        zfsFieldCell* cell = m_cells.Find(field, row);
        return cell && (any || cell->HasValue()) ? cell : nullptr;
    }
    const zfsFieldCell* FindCell(uint16_t field, uint16_t row = 0, bool any = false) const {
        const zfsFieldCell* cell = m_cells.Find(field, row);
        return cell && (any || cell->HasValue()) ? cell : nullptr;
    }
    zfsFieldCell* FindCellByName(zccStatus& status, const zccNameKey& name, uint16_t row = 0, bool any = false);
    zfsValuePtr GetFieldValue(zccStatus& status, uint16_t field, uint16_t row = 0, bool any = false) const;
    zfsValuePtr GetFieldValueByName(zccStatus& status, const zccNameKey& name, uint16_t row = 0,
                                    bool any = false) const;
    // False for a value that needs the user's attention: in error, or provisional and the user's to settle.
    bool CanEnterField(uint16_t field, uint16_t row) const;
    // Whether the field has, or may be given, an itemization.
    bool IsItemizedField(zccStatus& status, uint16_t field, uint16_t row) const;

    // The walk over all cells needs the cell lock. Null, or false, at its end.
    void RewindCells() override {
        m_cellWalk = 0;
        m_walkLabels.clear();
    }
    zfsFieldCell* NextCell(zccStatus& status);
    zfsFieldCell* NextCellWithName(zccStatus& status, zccNameKey& fieldName);
    // The next cell that a file holds: one with a value or overridden.
    const zfsFieldCell* NextCellToWrite(zccStatus& status, zccNameKey& fieldName);
    bool NextFieldReference(zccStatus& status, zfdFieldRef& reference) override;

    // ---- Storing values (zfsFormStore.cpp)

    // A null value empties the cell, which then has just the given flags.
    zccStatus SetFieldValue(uint16_t field, uint16_t row, zfsValuePtr value, zfsStoreOptions options = {});
    // Never replaces an override, nor as a default any value. Queues and counts nothing. True when the value changed.
    // A caller that has looked up the field's record already gives it.
    bool SetFieldValueFromCalc(zccStatus& status, bool skipEmpty, uint16_t field, uint16_t row, zfsValuePtr value,
                               bool asDefault, const zfdFieldRecord* fieldRecord = nullptr) {
        return SetFieldValueFromCalc(status, skipEmpty, field, row, value.get(), asDefault, fieldRecord);
    }
    // The same for a value that the caller keeps; the field's rounding may change it. A caller that holds the cell of
    // the field and row gives it.
    bool SetFieldValueFromCalc(zccStatus& status, bool skipEmpty, uint16_t field, uint16_t row, zfsValueCell* value,
                               bool asDefault, const zfdFieldRecord* fieldRecord = nullptr,
                               zfsFieldCell* cell = nullptr);
    // SetFieldValueFromCalc of a number into the field's existing cell, for a caller that holds the tables locked and
    // has the field's record: true when it has stored the number as that would, false when it has done nothing because
    // more is to be done (an override or a value to keep, messages to withdraw, a rounding rule, a text in the cell,
    // child forms whose titles follow the field). Inline: it is the store of nearly every calculation item.
    bool StoreCalculatedNumber(zccStatus& status, const zfdFieldRecord& record, zfsFieldCell& cell,
                               const zfsValueCell& number, bool asDefault) {
        const zfsValueCell& value = cell.GetValue();
        if (!IsNumberType(number.GetType()) || value.IsHeapValue() || cell.HasFlags(kCellOverridden) ||
            (asDefault && cell.HasValue()) || (value.GetFlags() & kValueInError) ||
            record.Has(zfdFieldRecord::kRoundUp | zfdFieldRecord::kRoundDown) || HasChildForms() ||
            !m_definition->GetFieldTable().IsLocked() || !m_definition->GetLineTable().IsLocked())
            return false;
        status = PutNumberInCell(cell, number, asDefault ? kCellStoredByCalc : kCellStoredByCalc | kCellCalculated);
        return true;
    }
    // Called on the parent of the itemization. A value the parent calculates itself stays.
    zccStatus StoreItemizationTotal(uint16_t field, uint16_t row, zfsValuePtr value);
    zccStatus StoreFieldReference(const zfdFieldRef& reference) override;
    zccStatus StoreReadReference(zfdFieldRef& reference, bool rowOfLabel, const std::string_view* heldText) override;
    // The bare store: no rounding, no checks, no notice. The hint is the cell itself, when the caller has it.
    zfsFieldCell* StoreCell(zccStatus& status, uint16_t field, uint16_t row, const zfsValueCell& value,
                            zfsFieldCell* hint, bool withAttribute);
    zccStatus RemoveOverride(uint16_t field, uint16_t row);
    // Makes an empty cell where there is none, and sets or clears its error mark.
    zccStatus EnsureCell(bool markError, uint16_t field, uint16_t row);
    // A failed check marks the value and becomes a message; it is not returned.
    zccStatus CheckCellValue(zfsFieldCell& cell);
    void WithdrawCellMessages(zfsFieldCell& cell);

    // These three queue and count nothing. ClearCell gives kStatusNoCell when there is none.
    zccStatus ClearCell(uint16_t field, uint16_t row, bool deleteChild);
    zccStatus ReleaseCell(zfsFieldCell& cell, bool noteMember);
    zccStatus ReleaseAllCells(bool deleteChildren);

    // ---- Check-box groups (zfsFormGroups.cpp)

    // After a check mark was stored or emptied: brings the head and the other members into line, and names the head
    // as the field to queue.
    zccStatus ApplyChoiceGroup(uint16_t field, uint16_t row, uint8_t type, uint16_t payload, uint16_t& fieldToQueue,
                               bool calculated);
    zccStatus PropagateGroupFlags(uint16_t field, uint16_t row, uint8_t type, uint8_t valueFlags, uint16_t cellFlags);
    // Empties the members that have all these cell flags and are not overridden.
    zccStatus ClearGroupMembers(uint16_t head, uint16_t row, uint16_t cellFlags);
    // The nearest head at or before the field, 0 when there is none.
    uint16_t FindGroupHead(zccStatus& status, uint16_t field) const;

    // ---- Table rows (zfsFormRows.cpp); a table is named by the index of its line

    zfsMemberList* GetMemberList() override { return &m_members; }
    const void* FieldFactsKey() const override { return m_definition; }
    zccStatus RecountTables(zfsRowCountMode mode) { return m_members.RecountAll(mode); }
    zccStatus FindLineByName(const zccNameKey& name, uint16_t& line) const;
    zccStatus GetLineKey(uint16_t line, zccNameKey& name) const;

    // The highest row in use.
    uint16_t GetRowCount(zccStatus& status, uint16_t line, zfsRowCountMode mode = zfsRowCountMode::Remembered) const;
    uint16_t GetRowCountByName(zccStatus& status, const zccNameKey& table,
                               zfsRowCountMode mode = zfsRowCountMode::Remembered) const;
    bool IsRowUsed(zccStatus& status, uint16_t line, uint16_t row) const;
    bool IsRowUsedByName(zccStatus& status, const zccNameKey& table, uint16_t row) const;
    uint16_t CountUsedRows(zccStatus& status, uint16_t line) const;
    uint16_t CountUsedRowsByName(zccStatus& status, const zccNameKey& table) const;
    // 0 when the table is full or there is none of that name.
    uint16_t GetFirstFreeRowByName(zccStatus& status, const zccNameKey& table) const;
    bool RowHasCellFlags(zccStatus& status, uint16_t line, uint16_t row, uint16_t cellFlags) const;
    // The continuation form that stands for the row, or null.
    zfsForm* GetTableRowForm(zccStatus& status, uint16_t line, uint16_t row) const;
    zccStatus CollectRowItemizations(uint16_t line, uint16_t row, zccObjectArray<zfsForm>& itemizations) const;

    uint16_t GetRowOfLabel(zccStatus& status, uint16_t field, zccTextView label) const override;
    std::optional<uint8_t> GetFirstRowLabel(zccStatus& status, uint16_t field) const override;
    zccStatus GetRowLabel(uint16_t field, uint16_t row, zccString& label) const override;
    static zccStatus GetRowLabelOf(uint16_t field, uint16_t row, const zfdFormDef* definition, zccString& label);
    // How the rows of a field are labelled: what GetRowLabelOf needs of the definition, found once for many rows.
    struct RowLabels {
        const zfdFormDef* definition = nullptr;
        uint16_t field = 0;
        zccStatus status = kStatusOk;
        bool onLine = false;
        char firstRowLabel = 0;
    };
    static RowLabels DescribeRowLabels(uint16_t field, const zfdFormDef* definition);
    static zccStatus FormatRowLabel(const RowLabels& labels, uint16_t row, zccString& label);

    // ---- Rearranging rows (zfsFormRowEdits.cpp): links, itemizations and continuation forms go with their row

    // Positive when the first row belongs behind the second.
    using RowComparison = std::function<int(uint16_t firstRow, uint16_t secondRow)>;

    zccStatus DeleteRows(uint16_t line, uint16_t firstRow, uint16_t lastRow);
    zccStatus DeleteRowsByName(const zccNameKey& table, uint16_t firstRow, uint16_t lastRow);
    // Into an empty row. With `keepForms` the continuation form stays where it is.
    zccStatus MoveRow(uint16_t line, uint16_t from, uint16_t to, bool keepForms = false);
    zccStatus SwapRows(uint16_t line, uint16_t first, uint16_t second);
    zccStatus SortRows(uint16_t line, const RowComparison& compare);

    // ---- Parent and children (zfsFormChildren.cpp)

    zfsForm* GetParentForm() const override { return m_parent; }
    // 0, 0 and blank unless the form is bound to a field of its parent.
    uint16_t GetParentField() const override { return m_parentField; }
    uint16_t GetParentRow() const override { return m_parentRow; }
    const zccNameKey& GetParentFieldName() const { return m_parentFieldName; }

    const zccObjectArray<zfsForm>& GetChildren() const { return m_children; }
    size_t GetChildCount() const override { return m_children.Count(); }
    zfsForm* GetChildAt(size_t index) const override { return m_children.At(index); }
    bool HasChildForms() const { return m_children.Count() != 0; }
    zfsForm* FindChildForm(const zccNameKey& name, uint16_t copyNumber = 0) const;
    zfsForm* FindChildFormByDefinition(const zfdFormDef& definition, uint16_t copyNumber = 0) const;
    zfsForm* FindFirstChildForm(const zccNameKey& name) const;
    zfsForm* FindChildFormById(const zccNameKey& name, uint32_t formId) const override;
    // The form itself counts.
    zfsForm* FindInParentChain(const zccNameKey& name);
    zfsForm* FindItemizationForm(uint16_t field, uint16_t row) const;
    zfsForm* FindChildAtField(uint16_t field, uint16_t row) const;
    // The number of children of that name when none of them has a copy number.
    uint16_t GetHighestChildCopyNumber(const zccNameKey& name) const;
    uint16_t GetHighestChildCopyNumberByDefinition(const zfdFormDef& definition) const;
    // A child calls this itself.
    zccStatus AddChild(zfsForm& child) { return m_children.Add(&child); }
    void DeleteChildAtField(uint16_t field, uint16_t row);
    // Moves the form from its present parent to a field of another form of the set.
    zccStatus AttachToParent(zfsForm& parent, uint16_t field, uint16_t row);

    // ---- Link fields (zfsFormLinks.cpp)

    zfsForm* FindLinkedForm(zccStatus& status, uint16_t field, uint16_t row) const;
    // Whether any field of forms of the definition leads to a form: without that, FindLinkedForm finds none.
    static bool DefinitionHasLinks(const zfdFormDef* definition);
    // Null only removes the present link.
    zccStatus ResetLinkField(uint16_t field, uint16_t row, zfsForm* linkedForm);
    // The rest is about the links that lead to this form.
    zccStatus RestoreLinks();
    zfsLinkRecord* FindLinkRecord(const zfsForm& source, uint16_t field, uint16_t row) const;
    zfsFormMemberItem* NewLinkRecord(zccStatus& status) override;
    zccStatus AddLinkRecord(zfsFormMemberItem& record) override { return m_links.Add(&record); }
    void RemoveLinkRecord(zfsFormMemberItem& record) override { m_links.RemovePtr(&record); }
    const zccObjectArray<zfsFormMemberItem>& GetLinkRecords() const override { return m_links; }

    // ---- Names and titles (zfsFormTitles.cpp)

    zccString GetDisplayName(zccStatus& status, bool longTitle = false, bool withParents = true) const;
    zccString GetDisplayNameWithTitle(zccStatus& status, bool longTitle = false) const;
    zccString GetFieldLabel(zccStatus& status, uint16_t field, uint16_t row) const;
    zccString GetCopyTitle(zccStatus& status) const;
    zccStatus SetCopyTitle(zccTextView title, bool countChange = true, bool onlyWhenEmpty = false);
    zccString BuildDefaultTitle(zccStatus& status) const;
    zccStatus SetDefaultTitle(bool onlyWhenEmpty);
    uint16_t GetTitleFieldIndex() const override;
    // 0 has it looked up again.
    void SetTitleFieldIndex(uint16_t field) override;
    zccStatus SetParentFieldTitle(const zfsForm& parent);
    zccStatus RefreshItemizationTitles();

    // ---- What the form holds (zfsFormContent.cpp)

    uint16_t GetMarkerFieldIndex() const override { return m_markerField; }
    void SetMarkerFieldIndex(uint16_t field) override { m_markerField = field; }
    // The calculation sets the marker field of a form that belongs in the printed return.
    bool IsPorSet() const;
    // Nothing is provisional or in error.
    bool HasNoMarkedValues() const;
    // Something was entered or overridden, here or below.
    bool HasMarkedCellsInTree() const;
    bool HasEnteredData(bool ignoreTitle) const;
    bool IsEmptyTree() const;
    // Looks at the children only.
    zfsDataSummary HasDataSummary() const;

    // ---- Saving and loading (zfsFormPersistence.cpp)

    zccStatus Save(zccStream& stream, uint16_t kindClass) override;
    zccStatus Load(zccArchive& archive, zfsFormSetBase& formSet, zfsRecordBounds bounds = {}) override;
    zccStatus WriteFieldNameTable(zccStream& stream) const;
    zccStatus ReadFieldNameTable(zccArchive& archive);
    // Moves cells that were stored under other definitions to the fields of the same names. What cannot be placed
    // with certainty is dropped and becomes the form set's load error.
    zccStatus RemapCells(const zfsAuxTable& names);
    zccStatus ResolveParentField();
    zccStatus WriteRecords(zccStream& stream);
    zccStatus ReadRecords(zccArchive& archive);

    zccStatus WriteText(zccStream& stream) override;
    zccStatus ReadText(zccStream& stream) override;
    // The titles of a form's two lists of records, which a save or a load makes once for all forms, and the text of
    // both lists empty and of an empty dependency text, which a load passes over in one step; those two are empty when
    // the lines they are made of cannot stand for them.
    struct RecordTitles {
        zccStatus status = kStatusOk;
        std::string plain;
        std::string keyed;
        std::string emptyLists;
        std::string emptyDependencies;
    };
    static RecordTitles LoadRecordTitles();
    zccStatus WriteRecordsText(zccStream& stream, const RecordTitles& titles);
    zccStatus ReadRecordsText(zccStream& stream, const RecordTitles& titles);
    // Passes over what WriteRecordsText wrote for a form that has not been loaded.
    static zccStatus SkipRecordsText(zccStream& stream, const RecordTitles& titles);

private:
    zfdFieldRecord GetFieldDefLocked(zccStatus& status, uint16_t field) const;
    zccStatus WriteCellLines(zccStream& stream) override;
    bool HasCellToWrite(zccStatus& status) override;
    zccStatus AdoptLoadedCells(zccArchive& archive) override;
    // Cells read by their numbers whose number the definition does not have: damage, whose values have no place.
    // They are emptied and the form set's load error names the form.
    void DropCellsWithoutField();
    void PlaceStoredCell(zfsFieldCell& cell, const zccNameKey& fieldName);
    zccStatus CheckRemappedCells();
    zfsFormCalcState* ActiveCalcState() const;

    struct MovedCell;

    zfsForm(zccStatus& status, zfsFormSet& formSet, zfsForm* parent);
    static zfsForm* CreateCopy(zccStatus& status, zfsFormSet& formSet, zfsForm* parent, zfdFormDef* definition,
                               uint16_t copyNumber, bool calculate);
    void TakeDefinition(zfdFormDef& definition);
    // The member list of a form being attached after a read, as its definition builds it.
    zccStatus BuildLoadedMembers();
    void LeaveOwners();
    zccStatus BecomeNewForm(zfdFormDef* definition);
    zccStatus JoinOwners();
    zccStatus AttachCalcState(bool loaded, bool build);
    // Counts a change, or keeps it to be counted with the others once the cells are unlocked while the entries of a
    // read are stored (their counts are the same, and none is looked at before). FinishReadStores counts them then,
    // and drops what was kept of the fields.
    void CountChange() {
        if (m_keepsChanges)
            ++m_keptChanges;
        else
            CountChangeNow();
    }
    void CountChangeNow();
    void FinishReadStores();
    // A number over a value without a text in its cell, as the cell table would store it: the value and its flags, the
    // cell's flags those of a cell with a value and the marks, its row noted.
    zccStatus PutNumberInCell(zfsFieldCell& cell, const zfsValueCell& number, uint16_t marks) {
        cell.GetValue().InitNumber(number.GetType(), number.GetPayload(), number.GetFlags());
        cell.SetFlags(kCellHasValue | marks);
        return cell.GetRow() != 0 ? m_members.NoteValueInRow(cell.GetFieldIndex(), cell.GetRow()) : kStatusOk;
    }
    zccStatus QueueChange(uint16_t field);
    zccStatus QueueComputingItem(uint16_t field);

    uint16_t NextCopyNumber(zccStatus& status);
    uint16_t NextMasterRowCopy(zccStatus& status);
    uint16_t HighestSiblingCopyNumber() const;
    zccStatus CreateLowerCopies(uint16_t copyNumber);
    zfsForm* FindMaster();
    zccStatus NoteMasterRow();

    // The record is the field's; the hint, when given, is the field's cell in that row. A held text is the value's
    // own, which it does not name yet (zfsValueCell::AssignHeld).
    // A cell that sorts above all (zfsFieldCellTable::Find) is made without a look-up.
    zccStatus WriteCell(uint16_t field, uint16_t row, const zfdFieldRecord& record, zfsValueCell& value,
                        uint16_t cellFlags, bool check, zfsFieldCell* hint = nullptr,
                        const std::string_view* heldText = nullptr);
    zfsFieldCell* StoreCellOfKind(zccStatus& status, uint16_t field, uint16_t row, const zfsValueCell& value,
                                  zfsFieldCell* hint, uint8_t attribute, const std::string_view* heldText = nullptr);
    // Puts the value into the cell, as the cell table stores it, and notes its row; a held text as in WriteCell.
    zccStatus PutValueInCell(zccStatus& status, zfsFieldCell& cell, const zfsValueCell& value,
                             const std::string_view* heldText);
    // With `unlimited` the length check is known to pass.
    zccStatus CheckCellValue(zfsFieldCell& cell, const zfdFieldRecord& record, const std::string_view* heldText,
                             bool unlimited = false);
    // Marks a provisional value, and makes a failed check a message.
    zccStatus ReportCheckedValue(zfsFieldCell& cell, zccStatus code);
    zccStatus EmptyCell(uint16_t field, uint16_t row, uint16_t cellFlags);
    // The field and row numbers are those of these definitions. A held text is the value's own, as in WriteCell.
    zccStatus StoreCurrentReference(const zfdFieldRef& reference, const std::string_view* heldText);
    // The value is copied unless the reference is handed over as the reader's own (taken); the row is found from the
    // label.
    zccStatus StoreOutdatedReference(const zfdFieldRef& reference, zfdFieldRef* taken = nullptr);
    zccStatus StoreReadEntry(zfdFieldRef& reference, bool rowOfLabel, const std::string_view* heldText);
    // StoreReadReference for every entry that its short way does not take.
    zccStatus StoreReadReferenceInFull(zfdFieldRef& reference, bool rowOfLabel, const std::string_view* heldText);
    // What the store of a reader's entries keeps of a field of the definition while the reader holds the form's
    // cells, from the field's record and the form's tables: whether it is stored the plain way (it has no rounding
    // rule) and whether the definition's limits say nothing of it; for the short way, which takes a plain field that
    // is of a type and has neither a list of choices nor group rules, the entry it takes (its type, and whether its
    // text comes held, as a text or a date does), or kNotQuick; the display kind, the checks to make, and the table
    // the field lies in (null for none) with whether that table has all the fields of its line.
    static constexpr uint16_t kNotQuick = 0xFFFF;
    static constexpr uint16_t kQuickHeld = 0x100;
    static constexpr uint8_t kCheckLength = 0x01;
    static constexpr uint8_t kCheckFullDate = 0x02; // kTypeDate: judged inline where it can be
    static constexpr uint8_t kCheckOtherDate = 0x04;
    struct ReadField {
        const zfdFormDef* definition = nullptr;
        zfsMember* member = nullptr;
        uint16_t field = 0;
        uint16_t quick = kNotQuick;
        uint8_t attribute = 0;
        uint8_t checks = 0;
        bool plain = false;
        bool unlimited = false;
        bool tableHasFields = false;
    };
    // The short way: an entry of a field whose facts are kept, of the field's own type, into the new cell made for it
    // above all the table holds, under the reader's locks, which nothing but its checks may report on.
    zccStatus StoreInNewCell(const ReadField& kept, zfsFieldCell& cell, const zfsValueCell& value, uint16_t cellFlags,
                             const std::string_view* heldText);
    // What the short way does once the value is in the cell and its row noted: the checks, and the change counted.
    zccStatus ReportKeptEntry(const ReadField& kept, zfsFieldCell& cell, uint16_t cellFlags,
                              const std::string_view* heldText);
    // The checks of CheckCellValue that the field's facts ask for, of a cell whose held text, if any, is given.
    zccStatus CheckKeptField(const ReadField& kept, zfsFieldCell& cell, const std::string_view* heldText);
    // ReportCheckedValue while the changes are kept, as they are through the store of every entry of a read.
    zccStatus ReportReadCheck(zfsFieldCell& cell, zccStatus code);
    zccStatus StoreReadValue(uint16_t field, uint16_t row, zfsValueCell* value, uint16_t cellFlags,
                             const std::string_view* heldText);
    const ReadField& ReadFieldOf(uint16_t field, const zfdFieldRecord& record);
    bool IsReadUpToDate();
    const ReadField& KeepReadField(ReadField& kept, uint16_t field, const zfdFieldRecord& record);
    const ReadField* KeepFieldOfEntry(uint16_t field);
    zccStatus StoreValue(uint16_t field, uint16_t row, zfsValueCell* value, bool queueChange, uint16_t cellFlags,
                         bool groupRules, bool countChange, const std::string_view* heldText = nullptr);
    zfsFieldCell* MakeEmptyCell(zccStatus& status, uint16_t field, uint16_t row, const zfdFieldRecord& record);
    zccStatus ApplyGroupRules(uint16_t field, uint16_t row, uint8_t fieldType, const zfsValueCell* value,
                              uint16_t cellFlags, uint16_t& fieldToQueue, bool calculated);
    zccStatus EmptyQuietly(uint16_t field, uint16_t row);
    uint16_t LastGroupMember(uint16_t head) const;
    int32_t CountSetMembers(uint16_t head, uint16_t row, bool& allCalculated) const;

    zfdLineRecord GetTable(zccStatus& status, uint16_t line) const;
    uint16_t LineNamed(zccStatus& status, const zccNameKey& name) const;
    bool RowHoldsFlags(const zfdLineRecord& table, uint16_t row, uint16_t cellFlags) const;
    std::span<zfsForm* const> ContinuationCandidates(zccStatus& status, uint16_t line) const;
    zfsFormSet::ReadDefinitionFacts::LineFacts LookUpLineFacts(uint16_t line) const;
    zccStatus QueueRowChange(uint16_t field);
    zccStatus ClearRow(const zfdLineRecord& table, uint16_t row);
    zccStatus MoveCell(uint16_t field, uint16_t from, uint16_t to);
    MovedCell LiftCell(zccStatus& status, uint16_t field, uint16_t row);
    zccStatus PlaceCell(uint16_t field, uint16_t row, MovedCell cell);
    zccStatus MoveContinuationForm(zfsForm* form, const zfdLineRecord& table, uint16_t from, uint16_t to);

    void DetachFromParent(bool notify);
    zccStatus WithdrawItemizationTotal();
    zccStatus MoveToParentRow(uint16_t row);
    void DeleteLinkRecords(uint16_t field, uint16_t row);
    void ForgetLinksFromHere();
    bool HasCopyTitle() const;
    zccStatus RefreshTitlesAfter(uint16_t changedField);

    zfsFormSet& m_formSet;
    zfdFormDef* m_definition = nullptr;
    zccNameKey m_name;
    uint16_t m_kind = 0;
    uint16_t m_copyNumber = 0;
    uint32_t m_formId = 0;
    uint16_t m_state = 0;
    bool m_iteratorMark = false;
    bool m_listed = false;

    zfsForm* m_parent;
    uint16_t m_parentField = 0;
    uint16_t m_parentRow = 0;
    zccNameKey m_parentFieldName;
    zccObjectArray<zfsForm> m_children;

    // Both are looked up when first needed.
    mutable uint16_t m_markerField = 0;
    mutable std::optional<uint16_t> m_titleField;
    uint16_t m_currentField = 0;
    uint16_t m_currentRow = 0;

    zfsFieldCellTable m_cells;
    zfsValueHeap m_heap;
    int16_t m_heapId = kNoHeapId;
    uint16_t m_cellLocks = 0;
    bool m_keepsChanges = false;
    uint32_t m_keptChanges = 0;
    // A few fields' facts, each in the place of its number, and whether the form set is up to date, kept while the
    // reader holds the cells and dropped when it lets them go: a state other than unknown says that the cells are
    // held.
    bool m_keepsReadFields = false;
    static constexpr uint8_t kReadStateUnknown = 0;
    static constexpr uint8_t kReadOutdated = 1;
    static constexpr uint8_t kReadUpToDate = 2;
    uint8_t m_readUpToDate = kReadStateUnknown;
    std::array<ReadField, 16> m_readFields{};
    uint16_t m_cellWalk = 0;
    // Of the fields in tables that the walk over the cells has met, one for each in the order met.
    std::vector<RowLabels> m_walkLabels;
    zfsMemberList m_members{this};
    zccObjectArray<zfsFormMemberItem> m_links;
    std::unique_ptr<zfsFormCalcState> m_calcState;
};

// The highest copy number among forms of one name; their count when none of them has a number.
uint16_t HighestCopyNumberOf(std::span<zfsForm* const> copies);
// The run of that name in a list that is sorted by name.
std::span<zfsForm* const> FormsNamedIn(const zccObjectArray<zfsForm>& forms, const zccNameKey& name);
// Of copies sorted by number, the first with that number.
zfsForm* FindCopy(std::span<zfsForm* const> copies, uint16_t copyNumber);
