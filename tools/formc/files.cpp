#include "platform/kernel/files.h"

#include "formdefs/zfdCatalog.h"
#include "formdefs/zfdDirCache.h"
#include "foundation/zccResourceFileCache.h"
#include "platform/kernel/codepage.h"
#include "tools/formc/compiler.h"

namespace formc {
namespace {

namespace fs = std::filesystem;

// The extensions that the program scans for.
constexpr const char* kDefinitionPattern = "1,4p?";

void Require(zccStatus status, const std::string& action, const fs::path& path) {
    if (status != kStatusOk)
        throw std::runtime_error("cannot " + action + " " + path.string() + " (status " + std::to_string(status) + ")");
}

zccPath ProgramPath(zccStatus& status, const fs::path& path) {
    return zccPath(status, FileNameToAnsi(fs::absolute(path).string()));
}

zccStatus WriteResources(const Resources& resources, const zccFile& name) {
    zccResourceFile* file = nullptr;
    zccStatus status = WriteEmptyResourceFile(name, ByteOrder::Little);
    if (status == kStatusOk)
        status = CreateResourceFile(name, file);
    if (status != kStatusOk)
        return status;
    for (const auto& [key, data] : resources) {
        if (status == kStatusOk)
            status = file->WriteResource(key.first, key.second, data);
    }
    const zccStatus released = ReleaseResourceFile(file);
    return status != kStatusOk ? status : released;
}

} // namespace

Source ReadSource(const std::string& path) {
    const std::optional<Bytes> contents = ReadNativeFile(path);
    if (!contents)
        throw std::runtime_error("cannot read " + path);
    return {path, std::string(AsText(*contents))};
}

// Through a second file, so that a program that has the old one open keeps a whole file.
void WriteDefinitionFile(const Resources& resources, const fs::path& path) {
    const fs::path temporary = fs::path(path) += ".tmp";
    zccStatus status = kStatusOk;
    const zccFile written(status, ProgramPath(status, temporary));
    const zccFile target(status, ProgramPath(status, path));
    if (status == kStatusOk)
        status = WriteResources(resources, written);
    if (status != kStatusOk) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
    }
    Require(status, "write", path);
    CloseResourceFileByPath(target);
    fs::rename(temporary, path);
}

void WriteDefinitionFiles(const DefinitionFiles& files, const fs::path& directory) {
    fs::create_directories(directory);
    fs::remove(directory / zfdDirCache::kFileName);
    for (const auto& [name, resources] : files)
        WriteDefinitionFile(resources, directory / name);
}

void WriteDirectoryCache(const fs::path& directory) {
    zccStatus status = kStatusOk;
    zccPath path = ProgramPath(status, directory);
    path.MoveNameToDirectory();
    zfdCatalog catalog(status, kDefinitionPattern, {path}, true);
    Require(status != kStatusOk ? status : catalog.ScanAll(), "scan", directory);
    if (!fs::exists(directory / zfdDirCache::kFileName))
        Require(kStatusFileNotFound, "write", directory / zfdDirCache::kFileName);
}

} // namespace formc
