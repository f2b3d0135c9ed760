#pragma once

#include "foundation/zccEngineObject.h"
#include "foundation/zccNameKey.h"
#include "foundation/zccObjectArray.h"
#include "foundation/zccString.h"
#include "returndata/zfsKindClass.h"

#include <optional>

class zccArchive;
class zccStream;
class zfdFieldRef;
class zfsBlockIndex;
class zfsFieldCellTable;
class zfsFormMemberItem;
class zfsFormSetBase;
class zfsMemberList;
class zfsValueCell;
class zfsValueHeap;

// Where in a binary file a form's record may lie: nothing in it may point beyond its end.
struct zfsRecordBounds {
    uint32_t end = UINT32_MAX - 1;
    unsigned depth = 0; // the number of form records around it
};

// A form as a return file sees it. Fields are numbered from 1; row 0 is the only row of a field outside a table.
class zfsFormBase : public zccEngineObject {
public:
    static constexpr uint16_t kClassId = 303;

    zfsFormBase() = default;
    zfsFormBase(const zfsFormBase&) = delete;
    zfsFormBase& operator=(const zfsFormBase&) = delete;

    virtual uint16_t ClassId() const { return kClassId; }

    virtual uint16_t GetKind() const = 0;
    virtual uint16_t GetKindClass() const = 0;
    virtual const zccNameKey& GetNameKey() const = 0;
    virtual zccStatus SetNameKey(const zccNameKey& name) = 0;
    virtual uint16_t GetCopyNumber() const = 0;
    virtual uint32_t GetFormId() const = 0;
    virtual void SetFormId(uint32_t formId) = 0;
    virtual uint16_t GetState() const { return 0; }
    virtual void SetState(uint16_t) {}

    virtual zfsFormSetBase* GetFormSet() const = 0;
    virtual zfsFormBase* GetParentForm() const = 0;
    virtual uint16_t GetParentField() const = 0;
    virtual uint16_t GetParentRow() const = 0;
    virtual size_t GetChildCount() const = 0;
    virtual zfsFormBase* GetChildAt(size_t index) const = 0;
    virtual zfsFormBase* FindChildFormById(const zccNameKey& name, uint32_t formId) const = 0;

    // A form that is being read takes its place. The parent is a form of the same form set.
    virtual zccStatus AttachLoaded(zfsFormBase* parent, const zccNameKey& name, uint16_t copyNumber,
                                   uint32_t formId) = 0;
    // The same for a child form; the field name is blank when it is bound to no field.
    virtual zccStatus AttachToParentField(zfsFormBase& parent, const zccNameKey& name, uint16_t copyNumber,
                                          uint32_t formId, const zccNameKey& parentFieldName, uint16_t parentRow) = 0;

    // Leaves the name alone when there is no such field.
    virtual zccStatus GetFieldName(uint16_t field, zccNameKey& name) const = 0;
    // Both give 0 and kStatusNameNotFound for a field the form does not have.
    virtual uint16_t FindFieldByName(zccStatus& status, const zccNameKey& name) const = 0;
    virtual uint8_t GetFieldType(zccStatus& status, uint16_t field) const = 0;
    virtual uint16_t GetRowOfLabel(zccStatus& status, uint16_t field, zccTextView label) const = 0;
    // The label of the first row of the field's table, from which the labels of the others count on; none for a
    // field outside a table. GetRowOfLabel answers RowOfLabel of it for a label that is not empty.
    virtual std::optional<uint8_t> GetFirstRowLabel(zccStatus& status, uint16_t field) const = 0;
    static uint16_t RowOfLabel(uint8_t firstLabel, zccTextView label);
    // Leaves the label alone for a field outside a table.
    virtual zccStatus GetRowLabel(uint16_t field, uint16_t row, zccString& label) const = 0;
    virtual uint16_t GetMarkerFieldIndex() const { return 0; }
    virtual void SetMarkerFieldIndex(uint16_t) {}
    virtual uint16_t GetTitleFieldIndex() const { return 0; }
    virtual void SetTitleFieldIndex(uint16_t) {}

    // Counted locks; see zfsCellLock and zfsDefinitionLock.
    virtual zccStatus LockCells() = 0;
    virtual void UnlockCells() = 0;
    virtual zccStatus LockDefinition() const = 0;
    virtual void UnlockDefinition() const = 0;

    virtual zfsFieldCellTable* GetCellTable() = 0;
    virtual zfsValueHeap* GetValueHeap() = 0;
    virtual int16_t GetHeapId() const = 0;
    virtual void SetHeapId(int16_t heapId) = 0;
    virtual zfsMemberList* GetMemberList() { return nullptr; }
    // What FindFieldByName, GetFieldType and GetFirstRowLabel answer from, the same for every form that gives the same
    // key while its set reads forms, so that the cell lines of one form can tell the next what they found; null
    // where the answers are the form's own.
    virtual const void* FieldFactsKey() const { return nullptr; }

    // The cells that hold a value or are overridden, one by one, under the cell lock. False at the end.
    virtual void RewindCells() = 0;
    virtual bool NextFieldReference(zccStatus& status, zfdFieldRef& reference) = 0;
    virtual zccStatus StoreFieldReference(const zfdFieldRef& reference) = 0;
    // The same for a reference the text reader made for this form alone: the value may be taken from it, and when
    // rowOfLabel its row is the one this form found for its label just now. A held text is the text of a value that
    // ParseValueHeld left out of every heap.
    virtual zccStatus StoreReadReference(zfdFieldRef& reference, bool rowOfLabel, const std::string_view* heldText) = 0;

    virtual zfsFormMemberItem* NewLinkRecord(zccStatus&) { return nullptr; }
    virtual zccStatus AddLinkRecord(zfsFormMemberItem& record) = 0;
    virtual void RemoveLinkRecord(zfsFormMemberItem& record) = 0;
    virtual const zccObjectArray<zfsFormMemberItem>& GetLinkRecords() const = 0;

    // ---- The binary record (zfsFormBaseBinary.cpp)

    // Writes nothing for a form of another kind class.
    virtual zccStatus Save(zccStream& stream, uint16_t kindClass);
    // Fills an empty form and attaches it and its children to the form set. Needs the read context.
    virtual zccStatus Load(zccArchive& archive, zfsFormSetBase& formSet, zfsRecordBounds bounds = {});

    // ---- The text record (zfsFormBaseText.cpp)

    bool HasTextToWrite(zccStatus& status, uint16_t kindClass);
    // Writes the children too, and leaves the iterator mark set on each form it wrote.
    zccStatus WriteFormText(zccStream& stream, uint16_t kindClass);
    // The line that opens the record has been read. kStatusEndOfForms when no form follows it.
    zccStatus ReadFormText(zccStream& stream, zfsFormSetBase& formSet, int textVersion, bool skipCalculated);
    // What follows the cells. Reading also takes the line that opens the next record.
    virtual zccStatus WriteText(zccStream& stream);
    virtual zccStatus ReadText(zccStream& stream);
    virtual void SetIteratorMark(bool) {}
    // The line of a cell without its line end: its address, what stands before the "=", and its value.
    static zccStatus AppendCellLine(std::string& line, std::string_view name, uint16_t field, std::string_view label,
                                    uint16_t row, uint8_t type, uint8_t attribute, const zfsValueCell& value,
                                    uint16_t flags);
    static void AppendCellAddress(std::string& line, std::string_view name, uint16_t field, std::string_view label,
                                  uint16_t row, uint8_t type, uint8_t attribute);
    static zccStatus AppendCellValue(std::string& line, const zfsValueCell& value, uint16_t flags);

protected:
    // One line for each cell that has a value or is overridden, each by AppendCellLine.
    virtual zccStatus WriteCellLines(zccStream& stream);
    // Whether NextFieldReference finds a cell from the first on, with the status it leaves.
    virtual bool HasCellToWrite(zccStatus& status);

    // The cells have been read and nothing else has touched them yet. The archive stands behind the record of this
    // class; Load leaves it where this leaves it.
    virtual zccStatus AdoptLoadedCells(zccArchive&) { return kStatusOk; }

private:
    // Who a stored form is and where it belongs.
    struct StoredIdentity {
        zccNameKey name;
        uint32_t formId = 0;
        uint16_t copyNumber = 0;
        zccNameKey parentName; // blank for none
        uint32_t parentId = 0;
        zccNameKey parentField;
        uint16_t parentRow = 0;
        std::string parentRowLabel; // a text file has this in place of the row
    };

    zccStatus TakeStoredPlace(zfsFormSetBase& formSet, const StoredIdentity& identity);
    zccStatus AttachStored(zfsFormBase* parent, const StoredIdentity& identity);

    zccStatus WriteFormHeader(zccStream& stream) const;
    zccStatus WriteParentReference(zccStream& stream) const;
    zccStatus SaveCells(zccStream& stream);
    zccStatus SaveChildForms(zccStream& stream);
    zccStatus SaveLineList(zccStream& stream);
    zccStatus SaveLinks(zccStream& stream);
    zccStatus ReadFormHeader(zccArchive& archive, zfsFormSetBase& formSet);
    static zccStatus ReadParentReference(zccArchive& archive, StoredIdentity& identity);
    void TakeStoredHeapId(int16_t storedId);
    zccStatus LoadCells(zccArchive& archive, uint32_t end);
    zccStatus LoadChildForms(zccArchive& archive, const zfsBlockIndex& block, unsigned depth);
    void LoadLineList(zccArchive& archive, const zfsBlockIndex& block);
    zccStatus LoadLinks(zccArchive& archive, const zfsBlockIndex& block);

    bool HasHigherCopy() const;
    zccStatus WriteFormLines(zccStream& stream) const;
    static zccStatus ReadFormLine(zccStream& stream, StoredIdentity& identity);
    static zccStatus ReadParentLine(zccStream& stream, StoredIdentity& identity);
    struct CellLineReading;
    struct KnownField;
    struct FieldTypeOf;
    zccStatus ReadCellLines(zccStream& stream, zfsFormSetBase& formSet, int textVersion, bool skipCalculated);
    zccStatus ReadExpectedLines(zccStream& stream, CellLineReading& reading);
    zccStatus ReadCellLine(std::string_view line, CellLineReading& reading, zccNameKey& fieldName);
    zccStatus ReadCellLineInFull(std::string_view line, CellLineReading& reading, zccNameKey& fieldName);
    zccStatus StoreCellLine(CellLineReading& reading, const zccNameKey& name, uint16_t field, std::string_view label,
                            bool rowOfLabel, uint16_t row, uint8_t attribute, uint8_t type, uint8_t fieldType,
                            std::string_view value);
    KnownField& FindReadField(CellLineReading& reading, const zccNameKey& name) const;
};

inline uint16_t zfsFormBase::RowOfLabel(uint8_t firstLabel, zccTextView label) {
    if (firstLabel < '0' || firstLabel > '9')
        return static_cast<uint8_t>(label.front() + 1 - firstLabel);
    return static_cast<uint16_t>(static_cast<uint32_t>(TextToLong(label)) + 1 - (firstLabel - '0'));
}

// "NAME-id", then ":FIELD" for a field and, with the label, "-label" for a row.
zccStatus FormatFormReference(const zfsFormBase& form, uint16_t field, uint16_t row, zccString& text, bool withLabel);

// Holds a form's cell lock, which a walk over its cells needs. Takes nothing while the status is set.
class zfsCellLock {
public:
    zfsCellLock(zccStatus& status, zfsFormBase& form) {
        if (status == kStatusOk && (status = form.LockCells()) == kStatusOk)
            m_form = &form;
    }
    zfsCellLock(const zfsCellLock&) = delete;
    zfsCellLock& operator=(const zfsCellLock&) = delete;
    ~zfsCellLock() {
        if (m_form)
            m_form->UnlockCells();
    }

private:
    zfsFormBase* m_form = nullptr;
};

// Keeps the field and line tables of a form's definition loaded. Takes nothing while the status is set, nor when
// it is not `needed` (the tables are held locked already, and another lock would only be counted).
class zfsDefinitionLock {
public:
    zfsDefinitionLock(zccStatus& status, const zfsFormBase& form, bool needed = true) {
        if (needed && status == kStatusOk && (status = form.LockDefinition()) == kStatusOk)
            m_form = &form;
    }
    zfsDefinitionLock(const zfsDefinitionLock&) = delete;
    zfsDefinitionLock& operator=(const zfsDefinitionLock&) = delete;
    ~zfsDefinitionLock() {
        if (m_form)
            m_form->UnlockDefinition();
    }

private:
    const zfsFormBase* m_form = nullptr;
};
