#include "import/zimTxfFileDialog.h"

#include "foundation/zccResString.h"
#include "import/importconstants.h"
#include "platform/kernel/profile.h"
#include "shell/zafFileDialog.h"

namespace {

constexpr size_t kKeptCharacters = 2;
constexpr int kMaxProfileValue = 255;

bool IsSeparator(char c) {
    return c == '\\' || c == '/' || c == ':';
}

} // namespace

std::string FinanceProgramPath() {
    const zccResString section(zimResource::kIdsPennlowSection);
    const zccResString key(zimResource::kIdsPennlowKey);
    const zccResString profile(zimResource::kIdsPennlowProfile);
    std::string path = GetPrivateProfileString(section.CStr(), key.CStr(), "", profile.CStr());
    if (path.size() > kMaxProfileValue)
        path.resize(kMaxProfileValue);
    return path;
}

std::string FinanceProgramDirectory(std::string_view exePath) {
    std::string directory(exePath);
    while (directory.size() > kKeptCharacters && !IsSeparator(directory.back()))
        directory.pop_back();
    if (directory.size() > kKeptCharacters - 1 && (directory.back() == '\\' || directory.back() == '/'))
        directory.pop_back();
    return directory;
}

bool ChooseTxfFile(std::string& path) {
    zafFileDialog dialog(TRUE, zimResource::kIdsTxfFilter, zimResource::kIdsTxfExtension,
                         static_cast<int>(zimResource::kIdsTxfTitle), OFN_FILEMUSTEXIST);
    const std::string directory = FinanceProgramDirectory(FinanceProgramPath());
    if (!directory.empty())
        dialog.m_ofn.lpstrInitialDir = directory.c_str();
    if (dialog.DoModal(TRUE, nullptr) != IDOK)
        return false;
    path = dialog.GetPathName().Text();
    return !path.empty();
}
