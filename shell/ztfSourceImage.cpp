/*
 * Holds a file's bytes in memory and serves them as a seekable input stream. Read loads the file
 * in one go and records its identity; from then on the base class draws bytes through ReadBuffer,
 * and m_next marks how far it has been supplied. m_next never exceeds the size of m_bytes.
 */
#include "shell/ztfSourceImage.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<ztfFileIdentity> ztfFileIdentity::Of(const std::string& nativePath) {
    struct stat info;
    if (stat(nativePath.c_str(), &info) != 0)
        return std::nullopt;
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005. Read must use the
    // same formula, or an unchanged file would compare as different.
    return ztfFileIdentity{info.st_dev, info.st_ino, info.st_size,
                           int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec};
}

std::unique_ptr<ztfSourceImage> ztfSourceImage::Read(zccStatus& status, const zccString& path) {
    if (status != kStatusOk)
        return nullptr;
    const std::string native = NativePath(path.View());
    // The identity is taken from the descriptor that is read, so it cannot belong to another file.
    const Descriptor file(open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info;
    if (!file || fstat(file.Get(), &info) != 0) {
        status = LastRunTimeError(kStatusOpenFailed);
        return nullptr;
    }
    // O_NONBLOCK keeps the open from waiting on a pipe without a writer; such a path is then
    // refused here.
    if (!S_ISREG(info.st_mode)) {
        status = kStatusAccessDenied;
        return nullptr;
    }
    Bytes bytes(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = read(file.Get(), bytes.data() + done, bytes.size() - done);
        if (count > 0)
            done += static_cast<size_t>(count);
        else if (count == 0)
            break;
        else if (errno != EINTR) {
            status = LastRunTimeError(kStatusReadError);
            return nullptr;
        }
    }
    // The file may have shrunk since fstat, so the unfilled tail is cut off. The identity keeps
    // the size fstat gave.
    bytes.resize(done);
    const ztfFileIdentity identity{info.st_dev, info.st_ino, info.st_size,
                                   int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec};
    return std::make_unique<ztfSourceImage>(path, std::move(bytes), identity);
}

ztfSourceImage::ztfSourceImage(zccString path, Bytes bytes, std::optional<ztfFileIdentity> identity)
    : zccStream(kStatusOk, zccStreamMode::Binary, Direction::Input),
      m_path(std::move(path)),
      m_bytes(std::move(bytes)),
      m_identity(identity) {
    RestartInput();
}

zccStatus ztfSourceImage::Seek(uint32_t position) {
    // A position past the end is clamped to the end, which keeps the subtraction in ReadBuffer
    // from wrapping.
    m_next = std::min<size_t>(position, m_bytes.size());
    RestartInput();
    return kStatusOk;
}

uint32_t ztfSourceImage::Tell() {
    // m_next runs ahead of the reader: with 4096 bytes supplied and 4000 unread, the position is
    // 96.
    return static_cast<uint32_t>(m_next - UnreadBytes());
}

zccStatus ztfSourceImage::GetFileName(zccString& name) const {
    name = m_path;
    return kStatusOk;
}

size_t ztfSourceImage::ReadBuffer(std::span<uint8_t> buffer) {
    const size_t count = std::min(buffer.size(), m_bytes.size() - m_next);
    if (count > 0)
        std::memcpy(buffer.data(), m_bytes.data() + m_next, count);
    m_next += count;
    return count;
}
