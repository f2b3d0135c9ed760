#pragma once

#include "foundation/zccPath.h"
#include "platform/kernel/bytes.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class zccDirectory;
class zccDirEntry;

enum class zccOpenMode : uint16_t {
    CreateUpdate = 0, // create or empty; read and write
    Read = 1,
    Update = 2, // read and write an existing file
    Create = 3, // create or empty; write
    Append = 4, // append to an existing file, and read
};

enum class zccSeekOrigin : uint16_t { Start = 0, Current = 1, End = 2 };

// Bytes of a file from a position on, read in few calls, as they lie on disk in either mode: a text's line ends are
// left to its reader, so that the place of a byte here and on disk differ by the same amount for every byte.
struct zccFileContents {
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
    // The bytes that may be filled.
    size_t room = 0;
};

// A named file and, while it is open, its handle. A name that differs only in case finds the file. In text mode
// CR LF is read as LF and LF is written as CR LF; positions and sizes always count the bytes on disk.
class zccFile : public zccObject {
public:
    zccFile() = default;
    zccFile(zccStatus& status, std::string_view path);
    zccFile(zccStatus& status, const zccPath& path);

    zccStatus SetPath(const zccPath& path);
    zccStatus SetDirectoryAndName(const zccDirectory& directory, std::string_view name);
    zccStatus AssignNames(const zccFile& other);
    zccStatus GetDirectory(zccString& directory) const;
    zccStatus GetFullName(zccString& name) const;
    zccString FullName() const;

    bool IsOpen() const { return m_handle != nullptr; }
    void GetOpenMode(bool& open, zccOpenMode& mode) const;
    bool Exists() const;
    // False for a missing file and for one that is marked read-only.
    bool IsWritable() const;

    zccStatus Open(zccOpenMode mode, bool binary);
    // A writer closes the file itself: the destructor has nobody to tell of a failure.
    zccStatus Close();

    // The number of bytes read; 0 at the end and on an error.
    size_t Read(std::span<uint8_t> buffer);
    zccStatus ReadLong(std::span<uint8_t> buffer, size_t& bytesRead);
    // Adds the next bytes to `contents` as they lie on disk, also in text mode, `limit` of them or all up to the end;
    // kStatusEndOfData once the end has been reached, with all bytes before it added.
    zccStatus ReadOn(zccFileContents& contents, size_t limit = SIZE_MAX);
    zccStatus Write(ByteSpan bytes);
    // Hands what has been written to the operating system.
    zccStatus FlushBuffer();

    zccStatus Seek(int64_t offset, zccSeekOrigin origin = zccSeekOrigin::Start);
    uint32_t Tell() const;
    uint32_t Size();
    zccStatus Truncate();
    zccStatus GetEntry(zccDirEntry& entry) const;

    // Directory, then name, without regard to case.
    int Compare(const zccObject* other) const override;

private:
    // The C library's buffer for a file opened in text mode.
    static constexpr size_t kBufferSize = 64 * 1024;
    enum class Operation { None, Read, Write };
    // Holds the buffer of the C library, which goes only with the handle, or with the next one.
    struct Closer {
        std::unique_ptr<char[]> buffer;
        void operator()(FILE* handle) const { std::fclose(handle); }
    };

    zccStatus Begin(Operation operation);

    size_t ReadText(std::span<uint8_t> buffer);
    bool WriteText(ByteSpan bytes);

    std::unique_ptr<FILE, Closer> m_handle;
    zccString m_name;
    zccString m_directory;
    Operation m_lastOperation = Operation::None;
    zccOpenMode m_openMode = zccOpenMode::Read;
    bool m_binary = true;
};

// Refuses to replace an existing file; zccSafeFileOutStream is the way to do that.
zccStatus RenameFile(std::string_view oldName, std::string_view newName);
zccStatus DeleteFile(std::string_view name);
