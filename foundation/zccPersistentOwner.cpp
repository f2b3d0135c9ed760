/*
 * Finds, deletes and unlinks the records of one owner.
 */
#include "foundation/zccPersistentOwner.h"

#include "foundation/zccPersistentBase.h"

#include <algorithm>

zccPersistentBase* zfsRecordList::Find(uint16_t classId) const {
    const auto found =
        std::find_if(begin(), end(), [classId](const auto* record) { return record->IsClassId(classId); });
    return found == end() ? nullptr : *found;
}

void zfsRecordList::DeleteAll() {
    // Each deleted record unlinks itself in its destructor, which shortens the vector; an iterator
    // would not survive that.
    while (!m_records.empty())
        delete m_records.back();
}

void zfsRecordList::Unlink(zccPersistentBase& record) {
    std::erase(m_records, &record);
}
