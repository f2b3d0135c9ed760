#include "foundation/zccResourceFileCache.h"

#include "foundation/zccResourceFileWriter.h"
#include "platform/kernel/files.h"
#include "platform/kernel/reset.h"

#include <algorithm>
#include <filesystem>
#include <list>

namespace {

struct OpenFile {
    std::string identity;
    std::unique_ptr<zccResourceFile> file;
    bool isWriter = false;
    unsigned users = 1;

    bool IsUnused() const { return users == 0; }
};

// A file moves to the back when its last user leaves. The list is never destroyed, because static objects release
// their files as late as program exit.
std::list<OpenFile>& OpenFiles() {
    static auto& files = *new std::list<OpenFile>;
    return files;
}

// The same for every spelling of one file's path, and different for files that differ only in case.
std::string IdentityOf(const zccFile& source) {
    const std::string native = NativePath(source.FullName());
    std::error_code error;
    const std::string real = std::filesystem::canonical(native, error);
    return error ? native : real;
}

template <typename Predicate>
OpenFile* FindOpenFile(Predicate matches) {
    const auto found = std::find_if(OpenFiles().begin(), OpenFiles().end(), matches);
    return found == OpenFiles().end() ? nullptr : &*found;
}

OpenFile* FindByPath(const zccFile& source) {
    return FindOpenFile([identity = IdentityOf(source)](const OpenFile& open) {
        return open.identity == identity && open.file->IsOpen();
    });
}

OpenFile* FindUnusedLongest() {
    return FindOpenFile([](const OpenFile& open) { return open.IsUnused(); });
}

template <typename File>
zccStatus AddOpenFile(const zccFile& source, zccResourceFile*& file) {
    zccStatus status = kStatusOk;
    auto opened = std::make_unique<File>(status, source);
    if (status != kStatusOk)
        return status;
    file = opened.get();
    OpenFiles().push_back({IdentityOf(source), std::move(opened), std::is_same_v<File, zccResourceFileWriter>});
    return kStatusOk;
}

const ResetHook resetCache(ResetStage::Foundation, CloseAllResourceFiles);

} // namespace

zccStatus OpenResourceFile(const zccFile& source, zccResourceFile*& file) {
    file = nullptr;
    OpenFile* open = FindByPath(source);
    if (!open) {
        TrimResourceFileCache();
        return AddOpenFile<zccResourceFileReader>(source, file);
    }
    if (open->isWriter)
        return kStatusAccessDenied;
    ++open->users;
    file = open->file.get();
    return kStatusOk;
}

zccStatus CreateResourceFile(const zccFile& source, zccResourceFile*& file) {
    file = nullptr;
    CloseResourceFileByPath(source);
    return FindByPath(source) ? kStatusAccessDenied : AddOpenFile<zccResourceFileWriter>(source, file);
}

zccStatus WriteEmptyResourceFile(const zccFile& source, ByteOrder order) {
    CloseResourceFileByPath(source);
    if (FindByPath(source))
        return kStatusAccessDenied;
    const bool written = ReplaceNativeFile(NativePath(source.FullName()), zccResourceFile::EncodeHeader(order, 0, 0));
    return written ? kStatusOk : LastRunTimeError(kStatusWriteError);
}

zccStatus ReleaseResourceFile(zccResourceFile* file) {
    auto& files = OpenFiles();
    const auto open =
        std::find_if(files.begin(), files.end(), [file](const auto& it) { return it.file.get() == file; });
    if (open == files.end() || open->IsUnused())
        return kStatusNoResourceFile;
    if (open->isWriter) {
        const zccStatus flushed = file->Flush();
        const zccStatus closed = CloseResourceFile(file);
        return flushed != kStatusOk ? flushed : closed;
    }
    if (--open->users > 0)
        return kStatusOk;
    if (!file->IsOpen())
        return CloseResourceFile(file);
    files.splice(files.end(), files, open);
    TrimResourceFileCache();
    return kStatusOk;
}

zccStatus CloseResourceFile(zccResourceFile* file) {
    const zccStatus status = file->IsOpen() ? file->Close() : kStatusOk;
    OpenFiles().remove_if([file](const OpenFile& open) { return open.file.get() == file; });
    return status;
}

zccStatus CloseResourceFileByPath(const zccFile& source) {
    const OpenFile* open = FindByPath(source);
    return open && open->IsUnused() ? CloseResourceFile(open->file.get()) : kStatusOk;
}

zccStatus CloseUnusedResourceFiles() {
    while (const OpenFile* open = FindUnusedLongest()) {
        if (const zccStatus status = CloseResourceFile(open->file.get()))
            return status;
    }
    return kStatusOk;
}

void CloseAllResourceFiles() {
    OpenFiles().remove_if([](const OpenFile& open) { return open.IsUnused(); });
    for (const OpenFile& open : OpenFiles())
        open.file->Close();
}

void TrimResourceFileCache() {
    if (OpenFiles().size() < kResourceFileCacheSize)
        return;
    if (const OpenFile* oldest = FindUnusedLongest())
        CloseResourceFile(oldest->file.get());
}

bool IsResourceFileCached(const zccFile& source) {
    return FindByPath(source) != nullptr;
}
