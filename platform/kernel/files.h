#pragma once

// Where the program's paths (code page 1252, either separator, any case) meet the file system's.

#include "platform/kernel/bytes.h"

#include <optional>
#include <string>
#include <string_view>

// The file system's name for a path of the program. A component that does not exist as written but does in another
// case is replaced by that spelling; what does not exist at all is kept, so the result can be created.
std::string NativePath(std::string_view path);

// The DOS extended error that stands for an errno value; 0 when there is none.
uint16_t DosErrorFromErrno(int error);

// Owns a file descriptor.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    Descriptor(Descriptor&& other) noexcept;
    Descriptor& operator=(Descriptor&& other) noexcept;
    ~Descriptor();

    int Get() const { return m_descriptor; }
    explicit operator bool() const { return m_descriptor >= 0; }
    // All of the bytes, or false with the reason in errno.
    bool Write(ByteSpan bytes) const;

private:
    int m_descriptor = -1;
};

// New contents for a file, written under a unique name beside it. Until Commit succeeds the old file is untouched,
// and without a commit the new one is removed. A failing call leaves its reason in errno.
class ReplacementFile {
public:
    // The temporary name starts with the prefix.
    explicit ReplacementFile(const std::string& nativePath, std::string_view prefix = "~");
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile();

    bool IsOpen() const { return static_cast<bool>(m_file); }
    // A writer may also open this (native) path itself; it must flush before the commit.
    const std::string& TemporaryPath() const { return m_temporary; }
    bool Write(ByteSpan bytes);
    // Syncs the new file and renames it over the old one.
    bool Commit();

private:
    std::string m_target;
    std::string m_temporary;
    Descriptor m_file;
    bool m_failed = false;
};

// Removes the new files that replacements of files in the directory of the (native) path left when their process
// was killed: regular files of the user named as ReplacementFile names them with the prefix, whose process is gone.
// Links and the files of processes that still run are left alone. The count removed.
int RemoveLeftoverReplacements(const std::string& nativePath, std::string_view prefix = "~");

// Both take native paths and leave the reason of a failure in errno. Only regular files are read.
std::optional<Bytes> ReadNativeFile(const std::string& nativePath);
bool ReplaceNativeFile(const std::string& nativePath, ByteSpan contents);
