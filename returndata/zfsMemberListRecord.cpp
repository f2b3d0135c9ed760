// A form's line list in a return file: 0xD5 and the count (2); then for each line its name, 0xD4, and its number,
// first field, last field, row capacity and used rows (2 bytes each).

#include "returndata/zfsMemberList.h"

#include "returndata/zfsRecordIO.h"

#include <utility>

namespace {

constexpr uint8_t kListTag = 0xD5;
constexpr uint8_t kMemberTag = 0xD4;

} // namespace

zccStatus zfsMemberList::Write(zccStream& stream) const {
    stream.PutUChar(kListTag).PutUShort(static_cast<uint16_t>(m_members.size()));
    for (const zfsMember& member : m_members) {
        WriteShortName(stream, member.name);
        stream.PutUChar(kMemberTag).PutUShort(member.line).PutUShort(member.firstField).PutUShort(member.lastField);
        stream.PutUShort(member.rowCapacity).PutUShort(member.usedRows);
    }
    return stream.Status();
}

zccStatus zfsMemberList::Read(zccArchive& archive) {
    zccStatus status = kStatusOk;
    // Read into a list of its own, which becomes the form's only when the whole list was read.
    std::vector<zfsMember> members;
    ExpectByte(status, archive, kListTag, kStatusTagMismatch);
    for (uint16_t left = ReadWord(status, archive); left > 0 && status == kStatusOk; --left) {
        zfsMember& member = members.emplace_back();
        member.name = ReadShortName(status, archive);
        ExpectByte(status, archive, kMemberTag, kStatusTagMismatch);
        zfsNumberRun numbers(status, archive, 5 * sizeof(uint16_t));
        for (uint16_t* number :
             {&member.line, &member.firstField, &member.lastField, &member.rowCapacity, &member.usedRows})
            *number = numbers.Word();
    }
    if (status == kStatusOk)
        m_members = std::move(members);
    return status;
}
