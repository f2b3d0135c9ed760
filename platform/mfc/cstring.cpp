#include "platform/mfc/cstring.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "platform/kernel/reset.h"

namespace {

HINSTANCE resourceModule = nullptr;
const ResetHook resetResourceModule(ResetStage::Mfc, [] { resourceModule = nullptr; });

} // namespace

int CString::CompareNoCase(LPCSTR other) const {
    return AnsiUpperText(m_text).compare(AnsiUpperText(other));
}

CString CString::Mid(int first, int count) const {
    return m_text.substr(std::clamp(first, 0, GetLength()), std::max(count, 0));
}

void CString::MakeUpper() {
    m_text = AnsiUpperText(m_text);
}

void CString::MakeLower() {
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), AnsiLowerChar);
}

BOOL CString::LoadString(UINT id) {
    m_text = ::LoadString(AfxGetResourceHandle(), id);
    return !IsEmpty();
}

LPSTR CString::GetBuffer(int length) {
    m_text.resize(std::max(length, GetLength()));
    return m_text.data();
}

void CString::ReleaseBuffer(int length) {
    *this = Left(length < 0 ? static_cast<int>(std::string_view(m_text.c_str()).size()) : length);
}

HINSTANCE AfxGetResourceHandle() {
    return resourceModule ? resourceModule : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE module) {
    resourceModule = module;
}

HINSTANCE AfxGetInstanceHandle() {
    return GetProgramInstance();
}
