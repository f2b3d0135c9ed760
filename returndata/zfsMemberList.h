#pragma once

#include "foundation/status.h"
#include "foundation/zccNameKey.h"
#include "foundation/zccObject.h"

#include <vector>

class zccArchive;
class zccStream;
class zfdFormDef;
class zfsForm;

// Where the number of a table's rows comes from.
enum class zfsRowCountMode : uint16_t {
    Remembered = 0, // what the form has kept track of
    Counted = 1,    // a fresh look at the cells and the continuation forms
};

// A named line of a form's definition, and how far down the form has filled it.
struct zfsMember {
    zccNameKey name;
    uint16_t line = 0;
    uint16_t firstField = 0;
    uint16_t lastField = 0;
    uint16_t rowCapacity = 0;
    uint16_t usedRows = 0; // the highest row that holds data
    // The form looks for the rows in use in a table that has all the fields of this line, so a row that has just
    // been given a value in one of them is in use. False where that is not known.
    bool tableHasFields = false;
};

// The tables of one form. Without an owner to ask, every row that is noted counts as used.
class zfsMemberList : public zccObject {
public:
    explicit zfsMemberList(zfsForm* owner = nullptr) : m_owner(owner) {}

    zccStatus Build(zfsForm* owner);
    zccStatus BuildFromDefinition(zfdFormDef* definition);
    // The members of another list, as they are, for that owner: what Build gives for a form of the same definition.
    void CopyBuilt(const zfsMemberList& built, zfsForm* owner) {
        m_owner = owner;
        m_members = built.m_members;
    }

    const std::vector<zfsMember>& GetMembers() const { return m_members; }
    // Inline into the store of every entry, as is NoteValueInRow: a form has few tables.
    zfsMember* FindByField(uint16_t field) {
        for (zfsMember& member : m_members) {
            if (member.firstField <= field && field <= member.lastField)
                return &member;
        }
        return nullptr;
    }
    zfsMember* FindByName(const zccNameKey& name);
    const zfsMember* FindByLine(uint16_t line) const;

    // Something was put into the row or taken out of it.
    zccStatus NoteRow(uint16_t field, uint16_t row) { return row ? UpdateUsedRows(FindByField(field), row) : 0; }
    zccStatus NoteLineRow(const zccNameKey& name, uint16_t row) { return UpdateUsedRows(FindByName(name), row); }
    // The same when the field's cell in the row has just been given a value.
    // A row in use is one whose cells in the table hold a value, so searching down from it would stop at once.
    zccStatus NoteValueInRow(uint16_t field, uint16_t row) {
        if (row == 0)
            return kStatusOk;
        zfsMember* member = FindByField(field);
        if (member && m_owner && member->tableHasFields && row >= member->usedRows) {
            member->usedRows = row;
            return kStatusOk;
        }
        return UpdateUsedRows(member, row);
    }
    // Remembered searches downwards from the present count, so it only finds rows that were emptied.
    zccStatus RecountAll(zfsRowCountMode mode);

    uint16_t GetUsedRows(zccStatus& status, uint16_t line) const;
    // Only ever raises the count.
    zccStatus SetUsedRows(const zccNameKey& name, uint16_t rows);

    zccStatus Write(zccStream& stream) const;
    // Leaves the list as it was when it fails.
    zccStatus Read(zccArchive& archive);

private:
    zccStatus UpdateUsedRows(zfsMember* member, uint16_t row);
    zccStatus Recount(zfsMember& member, zfsRowCountMode mode);
    zccStatus SearchDownFrom(zfsMember& member, uint16_t row);

    zfsForm* m_owner;
    std::vector<zfsMember> m_members;
};
