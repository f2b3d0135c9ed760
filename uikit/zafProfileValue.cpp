#include "uikit/zafProfileValue.h"

#include "platform/kernel/module.h"
#include "platform/kernel/profile.h"
#include "platform/mfc/cstring.h"
#include "uikit/uikitconstants.h"

namespace {

std::string ResourceText(int id) {
    return LoadString(AfxGetResourceHandle(), static_cast<UINT>(id));
}

} // namespace

zafProfileValue::zafProfileValue(int fileId, int sectionId, int keyId, int defaultId)
    : m_file(ResourceText(fileId == kProgramProfile ? static_cast<int>(kIdsProgramProfile) : fileId)),
      m_section(ResourceText(sectionId)),
      m_key(ResourceText(keyId)) {
    const std::string fallback = defaultId == kNoDefault ? std::string() : ResourceText(defaultId);
    std::string value = GetPrivateProfileString(m_section.CStr(), m_key.CStr(), fallback.c_str(), m_file.CStr());
    if (value.size() > kMaxLength)
        value.resize(kMaxLength);
    AssignText(value);
}

BOOL zafProfileValue::Write(int keyId, int sectionId) const {
    const std::string section = sectionId == -1 ? std::string(m_section.CStr()) : ResourceText(sectionId);
    const std::string key = keyId == -1 ? std::string(m_key.CStr()) : ResourceText(keyId);
    return WritePrivateProfileString(section.c_str(), key.c_str(), CStr(), m_file.CStr());
}
