#include "foundation/zccLibrary.h"

zccLibrary::zccLibrary(std::string_view fileName) : m_fileName(fileName) {
    Load();
}

zccLibrary::zccLibrary(HMODULE module) : m_module(module ? module : GetProgramInstance()), m_borrowed(true) {}

zccLibrary::zccLibrary(const zccLibrary& other)
    : zccObject(other), m_fileName(other.m_fileName), m_module(other.m_module), m_borrowed(other.m_module != nullptr) {}

zccLibrary::~zccLibrary() {
    if (m_module && !m_borrowed)
        FreeLibrary(m_module);
}

void zccLibrary::Load() {
    if (!m_module)
        m_module = LoadLibrary(m_fileName.CStr());
}

FARPROC zccLibrary::GetProc(const zccString& name) const {
    return m_module ? GetProcAddress(m_module, name.CStr()) : nullptr;
}
