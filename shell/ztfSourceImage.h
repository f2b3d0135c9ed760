#pragma once

#include "foundation/zccStream.h"

#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

// Which file a path named when it was read or written: a file put in its place since then differs.
struct ztfFileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modifiedNanoseconds = 0;

    // Of the file the native path names now; none when there is none.
    static std::optional<ztfFileIdentity> Of(const std::string& nativePath);
    bool operator==(const ztfFileIdentity&) const = default;
};

// The bytes of a return file exactly as they were read from disk or written to it, as a binary input stream in which
// one can seek. A document reads its file once and keeps this as its source: form sets that are not loaded yet come
// from it and are copied through when the return is saved, whatever happens to the file on disk meanwhile.
class ztfSourceImage final : public zccStream {
public:
    // Reads the whole file. kStatusFileNotFound, kStatusAccessDenied and the like when it cannot be read.
    static std::unique_ptr<ztfSourceImage> Read(zccStatus& status, const zccString& path);
    ztfSourceImage(zccString path, Bytes bytes, std::optional<ztfFileIdentity> identity);

    zccStatus Seek(uint32_t position) override;
    uint32_t Tell() override;
    zccStatus GetFileName(zccString& name) const override;

    ByteSpan Contents() const { return m_bytes; }
    const std::optional<ztfFileIdentity>& Identity() const { return m_identity; }

protected:
    size_t ReadBuffer(std::span<uint8_t> buffer) override;

private:
    zccString m_path;
    Bytes m_bytes;
    size_t m_next = 0;
    std::optional<ztfFileIdentity> m_identity;
};
