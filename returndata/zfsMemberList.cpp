#include "returndata/zfsMemberList.h"

#include "returndata/zfsForm.h"

#include <algorithm>

namespace {

template <typename Members, typename Predicate>
auto* FindMember(Members& members, Predicate matches) {
    const auto found = std::ranges::find_if(members, matches);
    return found == members.end() ? nullptr : &*found;
}

} // namespace

zccStatus zfsMemberList::Build(zfsForm* owner) {
    m_owner = owner;
    m_members.clear();
    return owner ? BuildFromDefinition(owner->GetDefinition()) : kStatusNoObject;
}

zccStatus zfsMemberList::BuildFromDefinition(zfdFormDef* definition) {
    m_members.clear();
    if (!definition)
        return kStatusFormDefNotFound;
    const zfdTableLock lock(*definition);
    if (lock.GetStatus() != kStatusOk)
        return lock.GetStatus();
    const uint16_t fieldCount = definition->GetFieldCount();
    for (uint16_t line = 1; const zfdLineRecord* record = definition->GetLineRecord(line); ++line) {
        if (record->key.IsBlank())
            continue;
        // The table of a named line is the first line of that name, unless the definition keeps a stored format.
        const zfdLineRecord* table =
            definition->HasStoredFormat() ? record : definition->FindLineRecordByName(record->key);
        const bool tableHasFields = table && table->firstField <= record->firstField &&
                                    std::min(record->lastField, fieldCount) <= std::min(table->lastField, fieldCount);
        m_members.push_back(
            {record->key, line, record->firstField, record->lastField, record->rowCount, 0, tableHasFields});
    }
    return kStatusOk;
}

zfsMember* zfsMemberList::FindByName(const zccNameKey& name) {
    return FindMember(m_members, [&](const zfsMember& member) { return member.name == name; });
}

const zfsMember* zfsMemberList::FindByLine(uint16_t line) const {
    return FindMember(m_members, [&](const zfsMember& member) { return member.line == line; });
}

uint16_t zfsMemberList::GetUsedRows(zccStatus& status, uint16_t line) const {
    const zfsMember* member = FindByLine(line);
    if (status == kStatusOk && !member)
        status = kStatusNameNotFound;
    return status == kStatusOk ? member->usedRows : 0;
}

zccStatus zfsMemberList::SetUsedRows(const zccNameKey& name, uint16_t rows) {
    zfsMember* member = FindByName(name);
    if (!member)
        return kStatusNameNotFound;
    member->usedRows = std::max(member->usedRows, rows);
    return kStatusOk;
}

zccStatus zfsMemberList::RecountAll(zfsRowCountMode mode) {
    zccStatus status = m_owner ? kStatusOk : kStatusNotSupported;
    for (auto member = m_members.begin(); member != m_members.end() && status == kStatusOk; ++member)
        status = Recount(*member, mode);
    return status;
}

zccStatus zfsMemberList::Recount(zfsMember& member, zfsRowCountMode mode) {
    if (mode != zfsRowCountMode::Counted)
        return SearchDownFrom(member, std::min(member.rowCapacity, member.usedRows));
    zccStatus status = kStatusOk;
    const uint16_t rows = m_owner->GetRowCount(status, member.line, mode);
    if (status == kStatusOk)
        member.usedRows = rows;
    return status;
}

zccStatus zfsMemberList::UpdateUsedRows(zfsMember* member, uint16_t row) {
    if (!member || row == 0 || row < member->usedRows)
        return kStatusOk;
    if (m_owner)
        return SearchDownFrom(*member, row);
    member->usedRows = row;
    return kStatusOk;
}

zccStatus zfsMemberList::SearchDownFrom(zfsMember& member, uint16_t row) {
    zccStatus status = kStatusOk;
    while (row > 0 && !m_owner->IsRowUsed(status, member.line, row) && status == kStatusOk)
        --row;
    if (status == kStatusOk)
        member.usedRows = row;
    return status;
}
