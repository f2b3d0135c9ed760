#pragma once

#include "foundation/zccResourceFile.h"

#include <optional>

// One user of a shared resource file.
class zccResourceSource : public zccFile {
public:
    zccResourceSource() = default;
    zccResourceSource(zccStatus& status, const zccPath& path) : zccFile(status, path) {}
    ~zccResourceSource() override;

    zccStatus Open();
    zccStatus Close();
    bool IsOpen() const { return m_file != nullptr; }
    // Null while the source is closed.
    const zccResourceFile* File() const { return m_file; }

    zccStatus HasResource(uint16_t type, uint16_t id, bool& present) const;
    zccStatus LoadResource(zccGlobalBlock& block, uint16_t type, uint16_t id);

private:
    zccResourceFile* m_file = nullptr;
};

// Numbered resources from a file in the program's own format or else from a resource library. Either is only
// data: nothing in the file is ever run.
class zccResourceModule : public zccResourceSource {
public:
    zccResourceModule() = default;
    zccResourceModule(zccStatus& status, const zccPath& path);
    ~zccResourceModule() override;

    // Keeps the open file when the path is the same.
    zccStatus SetPath(const zccPath& path);
    const zccPath& Path() const { return m_path; }
    zccStatus OpenPath();
    void Close();
    static zccStatus CloseUnusedFiles();
    // Null unless the file is a resource library.
    HMODULE Library() const { return m_library; }

    zccStatus LoadResource(zccGlobalBlock& block, uint16_t type, uint16_t id);
    // Always false for a library.
    bool HasResource(uint16_t type, uint16_t id) const;
    // Nothing unless the file is a library; an id that it lacks gives the empty text. An argument replaces
    // every "%1".
    std::optional<zccString> LoadString(uint16_t id, const char* argument = nullptr) const;

private:
    HMODULE m_library = nullptr;
    zccPath m_path;
};
