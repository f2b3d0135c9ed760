#include "platform/kernel/resourcelibrary.h"

#include "platform/kernel/codepage.h"

namespace {

constexpr std::string_view kSignature = "TLIB";
constexpr uint16_t kVersion = 1;

std::string KeyOf(LPCSTR name) {
    return IsIntResource(name) ? '#' + std::to_string(HandleNumber(name)) : AnsiUpperText(name);
}

} // namespace

bool ResourceLibrary::HasSignature(ByteSpan file) {
    return AsText(file).starts_with(kSignature);
}

std::optional<ResourceLibrary> ResourceLibrary::Parse(ByteSpan file) {
    ByteReader reader(file);
    if (reader.Text(kSignature.size()) != kSignature || reader.U16() != kVersion)
        return std::nullopt;
    ResourceLibrary library;
    for (uint32_t left = reader.U32(); left > 0 && reader.Ok(); --left) {
        const std::string type(reader.ZeroTerminated());
        const std::string name(reader.ZeroTerminated());
        if (!library.Add(type.c_str(), name.c_str(), reader.Take(reader.U32())))
            return std::nullopt;
    }
    if (!reader.Ok() || reader.Remaining() > 0)
        return std::nullopt;
    return library;
}

Bytes ResourceLibrary::Encode() const {
    ByteWriter writer;
    writer.Text(kSignature).U16(kVersion).U32(m_resources.size());
    for (const auto& [key, data] : m_resources)
        writer.ZeroTerminated(key.first).ZeroTerminated(key.second).U32(data.size()).Append(data);
    return writer.Data();
}

bool ResourceLibrary::Add(LPCSTR type, LPCSTR name, ByteSpan data) {
    return m_resources.try_emplace({KeyOf(type), KeyOf(name)}, data.begin(), data.end()).second;
}

const Bytes* ResourceLibrary::Find(LPCSTR type, LPCSTR name) const {
    const auto found = m_resources.find({KeyOf(type), KeyOf(name)});
    return found == m_resources.end() ? nullptr : &found->second;
}
