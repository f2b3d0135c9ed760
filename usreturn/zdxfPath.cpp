/*
 * Keeps one path as a record of a return and derives the state file's path from it. The record's
 * class is registered during static initialisation, Find gets the record back by its class number,
 * and Write and Read share one length limit, so that a record Write accepts also passes Read's
 * length check.
 */
#include "usreturn/zdxfPath.h"

#include "returndata/zfsReturnFile.h"
#include "usreturn/usconstants.h"

#include <array>

namespace {

const zccClassInfo kInfo = zccClassInfo::Of<zdxfPath, zfsReturnFile>("zdxfPath", zdxfPath::kClassId);
const bool kRegistered = RegisterClassInfo(kInfo);

} // namespace

zdxfPath::zdxfPath(zccStatus& status, zfsReturnFile& returnFile, const zccPath& path)
    : zccPersistentBase(status, returnFile) {
    static_cast<void>(kRegistered);
    m_path.Assign(path);
}

zdxfPath::zdxfPath(zccStatus& status, zfsReturnFile& returnFile) : zccPersistentBase(status, returnFile) {}

const zccClassInfo& zdxfPath::Info() {
    static_cast<void>(kRegistered);
    return kInfo;
}

zdxfPath* zdxfPath::Find(const zfsReturnFile& returnFile) {
    return dynamic_cast<zdxfPath*>(returnFile.FindRecordByType(kClassId));
}

zccStatus zdxfPath::Write(zccStream& stream) {
    if (const zccStatus status = stream.Status())
        return status;
    zccString text;
    // A path without name and directory is written as length 0; Read accepts that and leaves its
    // own path untouched.
    if (m_path.Name().Length() || m_path.Directory().Length())
        m_path.GetFullPath(text);
    // Checked before the first byte goes out, so a path of 128 characters fails without leaving
    // half a record in the stream.
    if (text.Length() > kMostPathLength)
        return kStatusBadRecord;
    stream.PutUShort(static_cast<uint16_t>(text.Length()));
    stream.PutBlock(ByteSpan(reinterpret_cast<const uint8_t*>(text.View().data()), text.Length()));
    return stream.Status();
}

zccStatus zdxfPath::Read(zccArchive& archive, bool& valid) {
    if (const zccStatus status = archive.ReadStatus())
        return status;
    uint16_t length = 0;
    archive.ReadUShort(length);
    if (const zccStatus status = archive.ReadStatus())
        return status;
    // The buffer of a stored path holds 127 characters and its end.
    if (length > kMostPathLength)
        return kStatusBadRecord;
    std::array<uint8_t, kMostPathLength + 1> buffer{};
    if (length != 0) {
        archive.ReadBlock(std::span<uint8_t>(buffer.data(), length));
        if (const zccStatus status = archive.ReadStatus())
            return status;
        if (const zccStatus status =
                m_path.SetFromText(std::string_view(reinterpret_cast<const char*>(buffer.data()), length)))
            return status;
    }
    // Set only once everything was read; after an earlier return the caller's own value stands.
    valid = true;
    return kStatusOk;
}

void BuildStateReturnName(zccPath& result, const zdxfPath& record) {
    const zccPath& kept = record.GetPath();
    if (kept.Extension().Length() == 0) {
        result.Assign(kept);
        return;
    }
    // Only the extension changes: C:\RET\ONE.94F gives C:\RET\ONE.CA4.
    result.SetParts(kept.Drive().View(), kept.Directory().View(), kept.Name().View(), usreturn::kStateExtension);
}
