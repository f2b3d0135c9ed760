#include "tools/formc/compiler.h"

#include <fstream>
#include <set>

namespace formc {

void WriteDefinitionFile(const Resources& resources, const std::filesystem::path& path) {
    std::set<uint16_t> types;
    for (const auto& [key, data] : resources)
        types.insert(key.first);
    ByteWriter file;
    file.Text("XPRF").U8(0).U8(1).U8(16).U8(12).U8(10).U8(0).U16(types.size()).U32(resources.size());
    size_t offset = 16 + 12 * resources.size();
    for (const auto& [key, data] : resources) {
        file.U16(key.first).U16(key.second).U32(offset).U32(data.size() + 10);
        offset += data.size() + 10;
    }
    for (const auto& [key, data] : resources)
        file.U32(data.size() + 10).U32(data.size()).U16(0).Append(data);
    std::ofstream stream(path, std::ios::binary);
    if (!(stream << AsText(file.Data())).flush())
        throw std::runtime_error("cannot write " + path.string());
}

void WriteDefinitionFiles(const DefinitionFiles& files, const std::filesystem::path& directory) {
    std::filesystem::create_directories(directory);
    std::filesystem::remove(directory / "ctfcache");
    for (const auto& [name, resources] : files)
        WriteDefinitionFile(resources, directory / name);
}

} // namespace formc
