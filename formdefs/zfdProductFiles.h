#pragma once

// Where the files of the installed product lie, and how the small ones are read and written as a whole.

#include "foundation/zccPath.h"
#include "platform/kernel/bytes.h"

#include <vector>

class zccResourceModule;
class zfdEngineOptions;

// The full name of the running executable; callers use its directory.
zccStatus GetTaskModuleDirectory(zccPath& path);
// The program's directory, as a path without a name.
zccPath GetProgramDirectoryPath();

// Opens Taldres97.FAM in the given directory, or else the program's, and failing that in the one that the variable
// KELVPRD names. 1001 when it is not found, 1012 when it cannot be opened.
zccStatus OpenFamilyFile(const zccPath* directory, zccResourceModule& module);

// The definition directories: the lines of SCANDIRS.TXT beside the program, where a relative line counts from there;
// without that file the form paths of the options, else the default list, else the program's directory.
// A line that names no directory is reported and skipped, and the result is 1010.
zccStatus ReadScanDirs(const zfdEngineOptions* options, const std::vector<zccPath>* defaultList,
                       std::vector<zccPath>& directories);

// The cache file that an engine string names, in the given directory, else that of the option CachePath, else the
// program's. 1002 when the string is missing.
zccStatus BuildCachePath(zccPath& path, const zccPath* directory, uint16_t nameStringId);
zccStatus BuildFormIndexPath(zccPath& path, const zccPath* directory);

// The path's drive and directory with another name.
zccPath FileInDirectory(const zccPath& directory, std::string_view fileName);

Bytes ReadFileContents(zccStatus& status, const zccPath& path);
constexpr bool IsMissingFile(zccStatus status) {
    return status == kStatusFileNotFound || status == kStatusPathNotFound;
}
// A failure leaves the old file as it was.
zccStatus ReplaceFileContents(const zccPath& path, ByteSpan contents, std::string_view temporaryPrefix = "~");
