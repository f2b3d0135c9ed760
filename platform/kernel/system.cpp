#include "platform/kernel/system.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/files.h"
#include "platform/kernel/module.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/reset.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr size_t kModuleNameLength = 8;
constexpr std::string_view kLetterCommandKey = "WRIFILE\\SHELL\\OPEN\\COMMAND";

std::map<HKEY, std::string> s_openKeys;
uintptr_t s_lastKey = 1;
const ResetHook closeKeys(ResetStage::Kernel, [] { s_openKeys.clear(); });

std::string KeyName(HKEY parent, LPCSTR subKey) {
    const std::string below = subKey ? subKey : "";
    if (parent == HKEY_CLASSES_ROOT)
        return below;
    const auto found = s_openKeys.find(parent);
    return found == s_openKeys.end() ? "" : found->second + (below.empty() ? "" : "\\") + below;
}

std::string RegistryValue(const std::string& key) {
    const bool isLetterCommand = EqualsIgnoringCase(key, kLetterCommandKey);
    return GetPrivateProfileString(key.c_str(), "Value", isLetterCommand ? "xdg-open %1" : "", "REG.INI");
}

} // namespace

HTASK GetCurrentTask() {
    return HandleFromNumber<HTASK>(1);
}

HTASK GetWindowTask(HWND window) {
    return window ? GetCurrentTask() : nullptr;
}

BOOL TaskFindHandle(TASKENTRY* entry, HTASK task) {
    if (task != GetCurrentTask())
        return FALSE;
    entry->hTask = task;
    entry->hInst = entry->hModule = GetProgramInstance();
    const std::string name = std::filesystem::path(GetModuleFileName(nullptr)).stem();
    CopyToBuffer(AnsiUpperText(name), entry->szModule, kModuleNameLength + 1);
    return TRUE;
}

std::string GetTempFileName(LPCSTR prefix) {
    constexpr std::string_view kExtension = ".TMP";
    std::error_code error;
    std::string path = std::filesystem::temp_directory_path(error) / ('~' + AnsiToFileName(prefix) + "XXXXXX");
    path += kExtension;
    if (error || !Descriptor(mkostemps(path.data(), kExtension.size(), O_CLOEXEC)))
        return {};
    return FileNameToAnsi(path);
}

int OpenFile(LPCSTR name, OFSTRUCT* found, UINT style) {
    const std::string given = name && style == OF_EXIST ? name : "";
    const bool isBare = given.find_first_of("/\\") == std::string::npos;
    for (const std::string& path : {given, GetWindowsDirectory() + '/' + given, ProgramDirectory() + '/' + given}) {
        const std::string native = NativePath(path);
        std::error_code error;
        if (std::filesystem::is_regular_file(native, error) && access(native.c_str(), R_OK) == 0) {
            if (found)
                found->szPathName = FileNameToAnsi(std::filesystem::absolute(native, error).string());
            return 0;
        }
        if (!isBare)
            break;
    }
    return HFILE_ERROR;
}

LONG RegOpenKey(HKEY parent, LPCSTR subKey, HKEY* key) {
    const std::string name = KeyName(parent, subKey);
    if (RegistryValue(name).empty())
        return ERROR_BADKEY;
    *key = HandleFromNumber<HKEY>(++s_lastKey);
    s_openKeys[*key] = name;
    return ERROR_SUCCESS;
}

LONG RegQueryValue(HKEY key, LPCSTR subKey, LPSTR buffer, LONG* size) {
    const std::string value = RegistryValue(KeyName(key, subKey));
    if (value.empty())
        return ERROR_BADKEY;
    if (static_cast<LONG>(value.size()) >= *size)
        return ERROR_MORE_DATA;
    *size = CopyToBuffer(value, buffer, *size) + 1;
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    return s_openKeys.erase(key) > 0 ? ERROR_SUCCESS : ERROR_BADKEY;
}
