// Any bytes as a resource file: reading never crashes, and a file that the writer accepts takes a new resource.

#include "foundation/zccResourceFileCache.h"
#include "foundation/zccResourceModule.h"
#include "tests/support/files.h"

#include <map>

namespace {

constexpr size_t kMaxResourcesRead = 200;

using Contents = std::map<zccResourceKey, std::string>;

Contents ReadAll(zccResourceFile& file) {
    std::vector<zccResourceKey> keys;
    file.ListEntries(keys);
    keys.resize(std::min(keys.size(), kMaxResourcesRead));
    Contents contents;
    for (const zccResourceKey key : keys) {
        zccGlobalBlock block;
        if (file.LoadResource(block, key.type, key.id) == kStatusOk)
            contents[key] = AsText(zccBlockLock(block).Data());
    }
    return contents;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TempDirectory directory;
    WriteWholeFile(directory.File("input"), AsText({data, size}));
    zccStatus status = kStatusOk;
    const zccPath path(status, directory.File("input"));
    zccResourceModule module(status, path);
    module.LoadString(1, "argument");
    module.Close();

    zccResourceFile* file = nullptr;
    if (OpenResourceFile(module, file) != kStatusOk)
        return 0;
    ReadAll(*file);
    ReleaseResourceFile(file);

    if (CreateResourceFile(module, file) != kStatusOk)
        return 0;
    const zccResourceKey added{7, 7};
    const std::string text = "added";
    if (file->WriteResource(added.type, added.id, AsBytes(text)) != kStatusOk ||
        ReleaseResourceFile(file) != kStatusOk || OpenResourceFile(module, file) != kStatusOk)
        std::abort();
    if (file->EntryCount() <= kMaxResourcesRead && ReadAll(*file)[added] != text)
        std::abort();
    CloseResourceFile(file);
    return 0;
}
