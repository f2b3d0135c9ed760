#include "foundation/zccResourceModule.h"

#include "foundation/zccResourceFileCache.h"
#include "platform/kernel/module.h"

#include <utility>

namespace {

constexpr size_t kMaxStringLength = 254;

} // namespace

zccResourceSource::~zccResourceSource() {
    Close();
}

zccStatus zccResourceSource::Open() {
    return m_file ? kStatusAlreadyOpen : OpenResourceFile(*this, m_file);
}

zccStatus zccResourceSource::Close() {
    return m_file ? ReleaseResourceFile(std::exchange(m_file, nullptr)) : kStatusNoResourceFile;
}

zccStatus zccResourceSource::HasResource(uint16_t type, uint16_t id, bool& present) const {
    uint32_t offset = 0;
    const zccStatus status = m_file ? m_file->FindEntry(type, id, offset) : kStatusNoResourceFile;
    present = offset != 0;
    return status;
}

zccStatus zccResourceSource::LoadResource(zccGlobalBlock& block, uint16_t type, uint16_t id) {
    return m_file ? m_file->LoadResource(block, type, id) : kStatusNoResourceFile;
}

zccResourceModule::zccResourceModule(zccStatus& status, const zccPath& path) {
    if (status == kStatusOk)
        status = SetPath(path);
}

zccResourceModule::~zccResourceModule() {
    Close();
}

zccStatus zccResourceModule::SetPath(const zccPath& path) {
    if (path.Equals(m_path) && (m_library || (IsOpen() && File()->IsOpen())))
        return kStatusOk;
    Close();
    m_path = path;
    zccFile::SetPath(path);
    return OpenPath();
}

zccStatus zccResourceModule::OpenPath() {
    const zccStatus status = m_library ? kStatusAlreadyOpen : Open();
    if (status != kStatusEndOfData && status != kStatusBadFileFormat)
        return status;
    m_library = LoadResourceLibrary(m_path.FullPath());
    return m_library ? kStatusOk : status;
}

void zccResourceModule::Close() {
    zccResourceSource::Close();
    if (m_library)
        FreeLibrary(std::exchange(m_library, nullptr));
}

zccStatus zccResourceModule::CloseUnusedFiles() {
    return CloseUnusedResourceFiles();
}

zccStatus zccResourceModule::LoadResource(zccGlobalBlock& block, uint16_t type, uint16_t id) {
    if (!m_library)
        return zccResourceSource::LoadResource(block, type, id);
    if (!FindResource(m_library, MAKEINTRESOURCE(id), MAKEINTRESOURCE(type)))
        return kStatusResourceNotFound;
    return block.SetData(ResourceBytes(m_library, MAKEINTRESOURCE(id), MAKEINTRESOURCE(type)));
}

bool zccResourceModule::HasResource(uint16_t type, uint16_t id) const {
    bool present = false;
    zccResourceSource::HasResource(type, id, present);
    return present;
}

std::optional<zccString> zccResourceModule::LoadString(uint16_t id, const char* argument) const {
    if (!m_library)
        return std::nullopt;
    const std::string stored = ::LoadString(m_library, id).substr(0, kMaxStringLength);
    zccString text = stored;
    if (argument)
        text.AssignReplaced(stored, "%1", argument);
    return text;
}
