#include "formdefs/zfdProductFiles.h"

#include "formdefs/zfdEngineOptions.h"
#include "formdefs/zfdEngineServices.h"
#include "foundation/zccSafeFileOutStream.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/lines.h"
#include "platform/kernel/module.h"

#include <cstdlib>

namespace {

constexpr std::string_view kFamilyFileName = "Taldres97.FAM";
constexpr const char* kFamilyDirectoryVariable = "KELVPRD";
constexpr std::string_view kDirectoryListName = "SCANDIRS.TXT";

zccPath AsDirectory(zccPath path) {
    path.MoveNameToDirectory();
    return path;
}

zccStatus ReadDirectoryList(std::string_view text, std::vector<zccPath>& directories) {
    zccStatus status = kStatusOk;
    while (!text.empty()) {
        const std::string_view line = Trimmed(TakeLine(text));
        if (line.empty())
            continue;
        zccPath path = GetProgramDirectoryPath();
        bool exists = false;
        bool isDirectory = false;
        if (path.Parse(line) == kStatusOk && path.Exists(exists, isDirectory) == kStatusOk && isDirectory) {
            directories.push_back(AsDirectory(path));
            continue;
        }
        status = kStatusScanDirectoryMissing;
        ReportEngineWarning(FormatEngineString(zfdStringId::kFormDirectoryMissing, {line, kDirectoryListName}));
    }
    return status;
}

} // namespace

zccStatus GetTaskModuleDirectory(zccPath& path) {
    return path.SetFromText(GetModuleFileName(nullptr));
}

zccPath GetProgramDirectoryPath() {
    zccPath program;
    GetTaskModuleDirectory(program);
    return FileInDirectory(program, {});
}

zccStatus OpenFamilyFile(const zccPath* directory, zccResourceModule& module) {
    const zccPath first = directory ? *directory : GetProgramDirectoryPath();
    zccStatus status = module.SetPath(FileInDirectory(first, kFamilyFileName));

    const char* variable = std::getenv(kFamilyDirectoryVariable);
    zccPath second;
    if ((IsMissingFile(status) || status == kStatusOpenFailed) && variable && *variable &&
        second.SetFromText(FileNameToAnsi(variable)) == kStatusOk)
        status = module.SetPath(FileInDirectory(AsDirectory(second), kFamilyFileName));

    if (status == kStatusOpenFailed || status == kStatusSharingViolation)
        return kStatusFamilyFileUnreadable;
    return IsMissingFile(status) ? kStatusFamilyFileNotFound : status;
}

zccStatus ReadScanDirs(const zfdEngineOptions* options, const std::vector<zccPath>* defaultList,
                       std::vector<zccPath>& directories) {
    directories.clear();
    zccStatus status = kStatusOk;
    const Bytes list = ReadFileContents(status, FileInDirectory(GetProgramDirectoryPath(), kDirectoryListName));
    if (status == kStatusOk)
        return ReadDirectoryList(AsText(list), directories);

    if (options) {
        directories = options->formPaths;
        // An empty path would stand for the current directory and everything below it.
        std::erase_if(directories, [](const zccPath& path) { return path.FullPath().IsEmpty(); });
    }
    if (directories.empty())
        directories = defaultList ? *defaultList : std::vector{GetProgramDirectoryPath()};
    return kStatusOk;
}

zccStatus BuildCachePath(zccPath& path, const zccPath* directory, uint16_t nameStringId) {
    const zfdEngineOptions* options = GetEngineServices() ? GetEngineServices()->GetEngineOptions() : nullptr;
    if (directory)
        path = *directory;
    else if (options && options->UsesCachePath(path))
        path.MoveNameToDirectory();
    else
        path = GetProgramDirectoryPath();

    zccStatus status = kStatusOk;
    path = FileInDirectory(path, RequireEngineString(status, nameStringId));
    return status;
}

zccStatus BuildFormIndexPath(zccPath& path, const zccPath* directory) {
    return BuildCachePath(path, directory, zfdStringId::kFormIndexFile);
}

zccPath FileInDirectory(const zccPath& directory, std::string_view fileName) {
    zccPath path = directory;
    path.SplitExtension(fileName);
    return path;
}

Bytes ReadFileContents(zccStatus& status, const zccPath& path) {
    zccFile file(status, path);
    if (status == kStatusOk)
        status = file.Open(zccOpenMode::Read, true);
    if (status != kStatusOk)
        return {};
    Bytes contents(file.Size());
    size_t bytesRead = 0;
    if (file.ReadLong(contents, bytesRead) == kStatusOk)
        return contents;
    status = kStatusReadError;
    return {};
}

zccStatus ReplaceFileContents(const zccPath& path, ByteSpan contents, std::string_view temporaryPrefix) {
    zccStatus status = kStatusOk;
    zccSafeFileOutStream out(status, path, zccStreamMode::Binary, temporaryPrefix);
    out.PutBlock(contents);
    return status != kStatusOk ? status : out.Commit();
}
