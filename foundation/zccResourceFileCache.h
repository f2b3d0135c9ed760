#pragma once

// The program-wide set of open resource files. Readers are shared and stay open after their last user has left,
// until the room is needed; a writer has its file to itself.

#include "foundation/zccResourceFile.h"

inline constexpr size_t kResourceFileCacheSize = 40;

zccStatus OpenResourceFile(const zccFile& source, zccResourceFile*& file);
// Opens an existing resource file for writing.
zccStatus CreateResourceFile(const zccFile& source, zccResourceFile*& file);
// Makes a resource file without entries, for CreateResourceFile to fill.
zccStatus WriteEmptyResourceFile(const zccFile& source, ByteOrder order);

// A writer is compacted and closed. The caller's pointer is void afterwards, whatever the status.
zccStatus ReleaseResourceFile(zccResourceFile* file);
zccStatus CloseResourceFile(zccResourceFile* file);
zccStatus CloseResourceFileByPath(const zccFile& source);
zccStatus CloseUnusedResourceFiles();
// A file that is still in use fails every further read and goes with its last user.
void CloseAllResourceFiles();
// Closes the reader unused longest when the cache is full.
void TrimResourceFileCache();

bool IsResourceFileCached(const zccFile& source);
