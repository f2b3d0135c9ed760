#include "foundation/zccFile.h"

#include "foundation/zccDirectory.h"
#include "platform/kernel/files.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// "e" keeps the handle from the programs we start.
const char* RunTimeMode(zccOpenMode mode) {
    switch (mode) {
    case zccOpenMode::CreateUpdate:
        return "w+e";
    case zccOpenMode::Update:
        return "r+e";
    case zccOpenMode::Create:
        return "we";
    case zccOpenMode::Append:
        return "a+e";
    default:
        return "re";
    }
}

std::optional<struct stat> Information(std::string_view name) {
    struct stat info;
    return stat(NativePath(name).c_str(), &info) == 0 ? std::optional(info) : std::nullopt;
}

uint32_t Saturate(int64_t position) {
    return static_cast<uint32_t>(std::clamp<int64_t>(position, 0, UINT32_MAX));
}

} // namespace

zccFile::zccFile(zccStatus& status, std::string_view path) : zccFile(status, zccPath(status, path)) {}

zccFile::zccFile(zccStatus& status, const zccPath& path) {
    if (status == kStatusOk)
        status = SetPath(path);
}

zccStatus zccFile::SetPath(const zccPath& path) {
    m_directory = path.Drive();
    m_directory += path.Directory();
    m_name = path.FileName();
    return kStatusOk;
}

zccStatus zccFile::SetDirectoryAndName(const zccDirectory& directory, std::string_view name) {
    m_name = name;
    return directory.GetPathText(m_directory);
}

zccStatus zccFile::AssignNames(const zccFile& other) {
    m_directory = other.m_directory;
    m_name = other.m_name;
    return kStatusOk;
}

zccStatus zccFile::GetDirectory(zccString& directory) const {
    directory = m_directory;
    return kStatusOk;
}

zccStatus zccFile::GetFullName(zccString& name) const {
    name = FullName();
    return kStatusOk;
}

zccString zccFile::FullName() const {
    zccString name = m_directory;
    if (!name.IsEmpty() && !name.View().ends_with(zccPath::kSeparator) && !name.View().ends_with('\\'))
        name += zccPath::kSeparator;
    return name += m_name;
}

void zccFile::GetOpenMode(bool& open, zccOpenMode& mode) const {
    open = IsOpen();
    if (open)
        mode = m_openMode;
}

bool zccFile::Exists() const {
    const auto info = Information(FullName());
    return info && S_ISREG(info->st_mode);
}

bool zccFile::IsWritable() const {
    // The superuser may write to anything, but the user's mark on the file still counts.
    const auto info = Information(FullName());
    return info && (info->st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) && access(NativePath(FullName()).c_str(), W_OK) == 0;
}

zccStatus zccFile::Open(zccOpenMode mode, bool binary) {
    if (IsOpen())
        return kStatusAlreadyOpen;
    // The name on disk is looked up once: a name that is new is looked for in its whole directory.
    const std::string native = NativePath(FullName());
    struct stat info;
    const bool found = stat(native.c_str(), &info) == 0;
    if (mode == zccOpenMode::Append && !(found && S_ISREG(info.st_mode)))
        return kStatusFileNotFound;
    // The C library would open a directory for reading, and would wait for ever on a pipe.
    if (found && (S_ISDIR(info.st_mode) || S_ISFIFO(info.st_mode)))
        return kStatusAccessDenied;
    m_handle.reset(std::fopen(native.c_str(), RunTimeMode(mode)));
    if (!m_handle)
        return LastRunTimeError(kStatusOpenFailed);
    // A text is converted in pieces of at most a few KiB, and a file of text is read and written whole: a larger
    // buffer than the block of the disk saves calls to the system. A binary file is buffered by its stream.
    if (!binary) {
        std::unique_ptr<char[]>& buffer = m_handle.get_deleter().buffer;
        if (!buffer)
            buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
        std::setvbuf(m_handle.get(), buffer.get(), _IOFBF, kBufferSize);
    }
    m_lastOperation = Operation::None;
    m_openMode = mode;
    m_binary = binary;
    return kStatusOk;
}

zccStatus zccFile::Close() {
    if (!IsOpen())
        return kStatusCloseFailed;
    return std::fclose(m_handle.release()) == 0 ? kStatusOk : LastRunTimeError(kStatusCloseFailed);
}

// The C library needs a positioning call between reading and writing.
zccStatus zccFile::Begin(Operation operation) {
    if (!IsOpen())
        return operation == Operation::Read ? kStatusReadError : kStatusWriteError;
    if (m_lastOperation != Operation::None && m_lastOperation != operation) {
        if (const zccStatus status = Seek(0, zccSeekOrigin::Current))
            return status;
    }
    m_lastOperation = operation;
    return kStatusOk;
}

size_t zccFile::Read(std::span<uint8_t> buffer) {
    size_t bytesRead = 0;
    ReadLong(buffer, bytesRead);
    return bytesRead;
}

zccStatus zccFile::ReadLong(std::span<uint8_t> buffer, size_t& bytesRead) {
    bytesRead = 0;
    if (const zccStatus status = Begin(Operation::Read); status != kStatusOk || buffer.empty())
        return status;
    bytesRead = m_binary ? std::fread(buffer.data(), 1, buffer.size(), m_handle.get()) : ReadText(buffer);
    if (bytesRead == buffer.size())
        return kStatusOk;
    return std::ferror(m_handle.get()) ? kStatusReadError : kStatusEndOfData;
}

// The room is made for the rest of the file as the size on disk tells it, with a byte more to see the end in the same
// read, so that reading on after a first piece moves nothing; a file that has grown since is read on into more room.
zccStatus zccFile::ReadOn(zccFileContents& contents, size_t limit) {
    if (const zccStatus status = Begin(Operation::Read); status != kStatusOk)
        return status;
    const uint32_t position = Tell();
    const uint32_t size = Size();
    const auto grow = [&contents](size_t room) {
        auto larger = std::make_unique_for_overwrite<uint8_t[]>(room);
        if (contents.size > 0)
            std::memcpy(larger.get(), contents.bytes.get(), contents.size);
        contents.bytes = std::move(larger);
        contents.room = room;
    };
    const size_t wanted = contents.size + (size > position ? size - position : 0) + 1;
    if (wanted > contents.room)
        grow(wanted);
    for (size_t left = limit;;) {
        const size_t count = std::min(contents.room - contents.size, left);
        const size_t got = std::fread(contents.bytes.get() + contents.size, 1, count, m_handle.get());
        contents.size += got;
        left -= got;
        if (got < count)
            return std::ferror(m_handle.get()) ? kStatusReadError : kStatusEndOfData;
        if (left == 0)
            return kStatusOk;
        grow(2 * contents.room);
    }
}

// Reads as much as the buffer holds and then closes the gaps of the CRs taken out, so that a CR LF split between two
// reads is the only case that looks at a byte more. Where the processor compares sixteen bytes at once, the bytes move
// down sixteen at a time, less the CRs of the CR LFs among them: a return's lines are short, and a search and a move of
// each would cost more than the line. What is stored never reaches past the block just read, and the bytes after it
// (the LF behind its last byte among them) are read before anything is stored.
size_t zccFile::ReadText(std::span<uint8_t> buffer) {
    FILE* const file = m_handle.get();
    uint8_t* out = buffer.data();
    uint8_t* const bufferEnd = buffer.data() + buffer.size();
    while (out < bufferEnd) {
        const size_t got = std::fread(out, 1, static_cast<size_t>(bufferEnd - out), file);
        if (got == 0)
            break;
        const uint8_t* in = out;
        const uint8_t* const end = out + got;
#if defined(__SSE2__)
        constexpr size_t kBlock = sizeof(__m128i);
        const __m128i returns = _mm_set1_epi8('\r');
        const __m128i lineFeeds = _mm_set1_epi8('\n');
        const __m128i places = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        while (static_cast<size_t>(end - in) > kBlock) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
            const __m128i following = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 1));
            const __m128i pairs = _mm_and_si128(_mm_cmpeq_epi8(block, returns), _mm_cmpeq_epi8(following, lineFeeds));
            auto found = static_cast<unsigned>(_mm_movemask_epi8(pairs));
            // At each CR LF, the bytes before the CR stay and those after it move down one.
            __m128i joined = block;
            size_t kept = kBlock;
            for (; found != 0; found &= found - 1) {
                const auto cr = static_cast<char>(std::countr_zero(found) - static_cast<int>(kBlock - kept));
                const __m128i before = _mm_cmplt_epi8(places, _mm_set1_epi8(cr));
                joined =
                    _mm_or_si128(_mm_and_si128(before, joined), _mm_andnot_si128(before, _mm_srli_si128(joined, 1)));
                --kept;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), joined);
            out += kept;
            in += kBlock;
        }
#endif
        while (in < end) {
            const auto* cr = static_cast<const uint8_t*>(std::memchr(in, '\r', static_cast<size_t>(end - in)));
            const uint8_t* const stop = cr ? cr : end;
            std::memmove(out, in, static_cast<size_t>(stop - in));
            out += stop - in;
            if (!cr)
                break;
            in = cr + 1;
            if (in < end) {
                *out++ = *in == '\n' ? *in++ : '\r';
                continue;
            }
            const int next = getc_unlocked(file);
            if (next != '\n' && next != EOF)
                std::ungetc(next, file);
            *out++ = next == '\n' ? '\n' : '\r';
        }
    }
    return static_cast<size_t>(out - buffer.data());
}

zccStatus zccFile::Write(ByteSpan bytes) {
    if (const zccStatus status = Begin(Operation::Write); status != kStatusOk || bytes.empty())
        return status;
    const bool written =
        m_binary ? std::fwrite(bytes.data(), 1, bytes.size(), m_handle.get()) == bytes.size() : WriteText(bytes);
    return written ? kStatusOk : kStatusWriteError;
}

// Each LF becomes CR LF in a piece of its own, which goes to the C library in one call. Where the processor compares
// sixteen bytes at once, they are copied sixteen at a time, and those up to an LF when they hold one: the lines of a
// return are short, and a search and a copy of each would cost more than the line.
bool zccFile::WriteText(ByteSpan bytes) {
    FILE* const file = m_handle.get();
    std::array<uint8_t, 4096> piece;
    size_t filled = 0;
    const auto flush = [&] {
        const bool written = std::fwrite(piece.data(), 1, filled, file) == filled;
        filled = 0;
        return written;
    };
    const uint8_t* at = bytes.data();
    const uint8_t* const end = at + bytes.size();
#if defined(__SSE2__)
    constexpr size_t kBlock = sizeof(__m128i);
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    while (static_cast<size_t>(end - at) >= kBlock) {
        // A stretch of the bytes that fits the piece even if each became two, so that no step need look for room
        // (a step takes a block, or a run shorter than one and the CR LF behind it, and writes a block). With room
        // for three blocks a stretch holds at least one.
        if (piece.size() - filled < 3 * kBlock && !flush())
            return false;
        const size_t stretch = std::min(static_cast<size_t>(end - at), (piece.size() - filled - kBlock) / 2);
        const uint8_t* const last = at + stretch - kBlock;
        uint8_t* out = piece.data() + filled;
        while (at <= last) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
            const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lineFeeds)));
            if (found == 0) {
                out += kBlock;
                at += kBlock;
                continue;
            }
            const auto run = static_cast<size_t>(std::countr_zero(found));
            out[run] = '\r';
            out[run + 1] = '\n';
            out += run + 2;
            at += run + 1;
        }
        filled = static_cast<size_t>(out - piece.data());
    }
#endif
    while (at < end) {
        // Room for a run of bytes and the CR LF behind it.
        if (piece.size() - filled < 3 && !flush())
            return false;
        const size_t room = piece.size() - filled - 2;
        const size_t left = std::min(room, static_cast<size_t>(end - at));
        const auto* lf = static_cast<const uint8_t*>(std::memchr(at, '\n', left));
        const size_t run = lf ? static_cast<size_t>(lf - at) : left;
        std::memcpy(piece.data() + filled, at, run);
        filled += run;
        at += run;
        if (lf) {
            piece[filled++] = '\r';
            piece[filled++] = '\n';
            ++at;
        }
    }
    return flush();
}

zccStatus zccFile::FlushBuffer() {
    return IsOpen() && std::fflush(m_handle.get()) == 0 ? kStatusOk : kStatusWriteError;
}

zccStatus zccFile::Seek(int64_t offset, zccSeekOrigin origin) {
    if (!IsOpen())
        return kStatusSeekFailed;
    const int whence = origin == zccSeekOrigin::Current ? SEEK_CUR : origin == zccSeekOrigin::End ? SEEK_END : SEEK_SET;
    if (fseeko(m_handle.get(), offset, whence) != 0)
        return LastRunTimeError(kStatusSeekFailed);
    m_lastOperation = Operation::None;
    return kStatusOk;
}

uint32_t zccFile::Tell() const {
    return IsOpen() ? Saturate(ftello(m_handle.get())) : 0;
}

uint32_t zccFile::Size() {
    if (!IsOpen()) {
        const auto info = Information(FullName());
        return info ? Saturate(info->st_size) : 0;
    }
    struct stat info;
    if (fstat(fileno(m_handle.get()), &info) != 0)
        return 0;
    // Bytes that are written but still buffered end at the position.
    return std::max(Saturate(info.st_size), m_lastOperation == Operation::Write ? Tell() : 0);
}

zccStatus zccFile::Truncate() {
    if (!IsOpen())
        return kStatusNotSupported;
    if (std::fflush(m_handle.get()) != 0 || ftruncate(fileno(m_handle.get()), ftello(m_handle.get())) != 0)
        return LastRunTimeError(kStatusNotSupported);
    return kStatusOk;
}

zccStatus zccFile::GetEntry(zccDirEntry& entry) const {
    const auto info = Information(FullName());
    if (!info)
        return LastRunTimeError(kStatusNotSupported);
    entry = zccDirEntry(m_name, false, zccTime(static_cast<int32_t>(info->st_mtime)), Saturate(info->st_size));
    return kStatusOk;
}

int zccFile::Compare(const zccObject* other) const {
    const auto* file = dynamic_cast<const zccFile*>(other);
    if (!file)
        return 1;
    const int order = CompareNoCase(m_directory, file->m_directory);
    return order != 0 ? order : CompareNoCase(m_name, file->m_name);
}

zccStatus RenameFile(std::string_view oldName, std::string_view newName) {
    const std::string from = NativePath(oldName);
    const std::string to = NativePath(newName);
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return kStatusOk;
    // Not every file system can refuse to replace by itself.
    if (errno == EINVAL) {
        if (Information(newName))
            return kStatusFileExists;
        if (std::rename(from.c_str(), to.c_str()) == 0)
            return kStatusOk;
    }
    return LastRunTimeError(kStatusRenameFailed);
}

zccStatus DeleteFile(std::string_view name) {
    return unlink(NativePath(name).c_str()) == 0 ? kStatusOk : LastRunTimeError(kStatusDeleteFailed);
}
