#pragma once

// Fuzz targets that write files for each input keep them in memory where the machine has a memory file system:
// on a disk, every safe save waits for its flush, and that wait is most of an input's time.

#include <cstdlib>
#include <filesystem>

inline constexpr char kMemoryFileSystem[] = "/dev/shm";

// Before anything makes a temporary directory; a TMPDIR that the caller set stays.
inline void KeepTemporaryFilesInMemory() {
    std::error_code ignored;
    if (!std::getenv("TMPDIR") && std::filesystem::is_directory(kMemoryFileSystem, ignored))
        setenv("TMPDIR", kMemoryFileSystem, 0);
}
