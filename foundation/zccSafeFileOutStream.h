#pragma once

#include "foundation/zccFileStream.h"
#include "platform/kernel/files.h"

#include <optional>

// Writes a file that must not be lost. The bytes go to a temporary file with a unique name beside the target;
// Commit() flushes and syncs it and renames it over the target. Until then, after any failure, and when the stream
// is destroyed without a commit, the target stays as it was and no temporary file is left.
//
//     zccSafeFileOutStream out(status, path, zccStreamMode::Binary);
//     out.PutULong(checksum).PutBlock(body);
//     return out.Commit();
class zccSafeFileOutStream : public zccFileOutStream {
public:
    zccSafeFileOutStream(zccStatus& status, const zccPath& target, zccStreamMode mode,
                         std::string_view temporaryPrefix = "~");
    zccSafeFileOutStream(zccStatus& status, std::string_view target, zccStreamMode mode,
                         std::string_view temporaryPrefix = "~");

    // Answers the first failure since construction. Nothing can be written afterwards.
    [[nodiscard]] zccStatus Commit() override;
    // The name of the target.
    zccStatus GetFileName(zccString& name) const override { return m_target.GetFullPath(name); }

private:
    zccPath m_target;
    std::optional<ReplacementFile> m_replacement;
};
