#pragma once

#include "returndata/zfsFormIterator.h"

#include <memory>

// The form an import job works on, with the cell-level operations the jobs use on it. A field is given by name;
// rows count from 1. Every operation on an empty cursor gives kStatusNoObject, and a name the form does not have
// gives kStatusNameNotFound.
class zimFormCursor {
public:
    zimFormCursor() = default;
    explicit zimFormCursor(zfsForm* form) : m_form(form) {}

    void Clear() { m_form = nullptr; }
    void SetForm(zfsForm* form) { m_form = form; }
    void CopyTo(zimFormCursor& other) const { other.m_form = m_form; }
    zfsForm* GetForm() const { return m_form; }
    bool IsEmpty() const { return m_form == nullptr; }

    // Empties every value whose cell carries `flag` (all its bits).
    zccStatus ClearValuesWithFlag(uint16_t flag);
    // Takes only the bits of `flag` off those cells.
    zccStatus ClearFlagOfCells(uint16_t flag);
    zccStatus ClearFieldWithFlag(const zccNameKey& field, uint16_t row, uint16_t flag);
    zccStatus ClearFieldFlag(const zccNameKey& field, uint16_t row, uint16_t flag);
    // The text, in the notation of imported texts (zimImportNotation.h), as a value of the field's type, stored with
    // the given cell flags.
    zccStatus SetFieldFromText(const zccNameKey& field, uint16_t row, uint16_t cellFlag, std::string_view text);

    zccStatus CreateItemization(const zccNameKey& field, uint16_t row, zimFormCursor& out);
    // An empty `out` when the field has none.
    zccStatus FindItemization(const zccNameKey& field, uint16_t row, zimFormCursor& out);
    // Row 0 when every row of the field's table holds something.
    zccStatus FindFirstEmptyRow(const zccNameKey& field, uint16_t& row);
    // The value and its cell flags go to the destination: amounts as amounts of the destination's type.
    zccStatus MoveValue(const zccNameKey& field, uint16_t row, zimFormCursor& to, const zccNameKey& toField,
                        uint16_t toRow);
    zccStatus CopyValue(const zccNameKey& field, uint16_t row, zimFormCursor& to, const zccNameKey& toField,
                        uint16_t toRow);

    zccStatus CreateChildForm(const zccNameKey& name, zimFormCursor& out);
    // Over the children of that name.
    std::unique_ptr<zfsFormIterator> ChildForms(zccStatus& status, const zccNameKey& name) const;
    uint16_t GetHighestChildCopy(const zccNameKey& name) const;

    // Copy tags: which copy key of an import source a form copy belongs to. Only a non-empty text makes a tag.
    zccStatus AttachTag(const zccString& text);
    // The first child of that name whose tag reads `text`, ignoring case; an empty `out` when none does.
    zccStatus FindTaggedChild(const zccNameKey& name, const zccString& text, zimFormCursor& out) const;
    // The first child of that name with the copy number and no tag.
    zccStatus FindUntaggedChild(const zccNameKey& name, uint16_t copy, zimFormCursor& out) const;
    bool HasTag(const zccString& text) const;

    bool IsFormKind(uint16_t kind) const { return m_form && m_form->GetKind() == kind; }
    // True when the form lacks the field, the cell holds no value, or it is the title still reading "ohne Titel".
    bool IsFieldEmpty(zccStatus& status, const zccNameKey& field, uint16_t row);
    // The rows of the table line that holds the field, 0 off a table.
    uint16_t GetLineRows(zccStatus& status, const zccNameKey& field) const;
    bool HasLineRows(const zccNameKey& field) const;
    bool HasName(const zccNameKey& name) const { return m_form && m_form->GetNameKey() == name; }
    bool IsRemovable() const;
    bool IsTitleField(const zccNameKey& field) const;
    // The highest row in use of the field's table.
    uint16_t GetUsedRows(zccStatus& status, const zccNameKey& field) const;
    uint16_t GetCellFlags(zccStatus& status, const zccNameKey& field, uint16_t row) const;

private:
    zccStatus Resolve(const zccNameKey& field, uint16_t& index) const;
    zccStatus TransferValue(const zccNameKey& field, uint16_t row, zimFormCursor& to, const zccNameKey& toField,
                            uint16_t toRow, bool clearSource);
    template <typename Change>
    zccStatus ChangeCellsWithFlag(uint16_t flag, Change change);

    zfsForm* m_form = nullptr;
};

// Whether a form may go without a question: it holds nothing, or it is an untouched copy or itemization.
bool IsRemovableForm(const zfsForm& form);
