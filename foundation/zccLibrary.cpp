#include "foundation/zccLibrary.h"

zccLibrary::zccLibrary(std::string_view fileName, LoadKind kind) : m_fileName(fileName), m_kind(kind) {
    Load();
}

zccLibrary::zccLibrary(HMODULE module) : m_module(module ? module : GetProgramInstance()), m_borrowed(true) {}

zccLibrary::zccLibrary(const zccLibrary& other)
    : zccObject(other),
      m_fileName(other.m_fileName),
      m_kind(other.m_kind),
      m_module(other.m_module),
      m_borrowed(other.m_module != nullptr) {}

zccLibrary::~zccLibrary() {
    if (m_module && !m_borrowed)
        FreeLibrary(m_module);
}

void zccLibrary::Load() {
    if (m_module)
        return;
    if (m_kind == LoadKind::kCodeOrData) {
        m_module = LoadLibrary(m_fileName.CStr());
        return;
    }
    // Only a bare name, and only in the program directory: no other directory can plant the library.
    const std::string_view name = m_fileName.View();
    if (!name.empty() && name.find_first_of("/\\:") == std::string_view::npos)
        m_module = LoadResourceLibrary(ProgramDirectory() + '/' + std::string(name));
}

FARPROC zccLibrary::GetProc(const zccString& name) const {
    return m_module ? GetProcAddress(m_module, name.CStr()) : nullptr;
}
