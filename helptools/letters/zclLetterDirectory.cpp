#include "helptools/letters/zclLetterDirectory.h"

#include "foundation/zccResString.h"
#include "helptools/letters/letterconstants.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "uikit/zafProfileValue.h"

#include <filesystem>
#include <system_error>

namespace {

std::string LoadText(UINT id) {
    return std::string(zccResString(static_cast<uint16_t>(id)).View());
}

// Copies the shipped files that the user's directory lacks; what is there stays.
void CopyShippedTemplates(const std::filesystem::path& target) {
    const std::filesystem::path shipped =
        std::filesystem::path(ProgramDirectory()) / AnsiToFileName(LoadText(kIdsLetterFolder));
    std::error_code error;
    std::filesystem::create_directories(target, error);
    for (const auto& entry : std::filesystem::directory_iterator(shipped, error)) {
        if (entry.is_regular_file(error) && !std::filesystem::exists(target / entry.path().filename(), error))
            std::filesystem::copy_file(entry.path(), target / entry.path().filename(), error);
    }
}

} // namespace

std::string DirectoryOfPath(const std::string& path) {
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::string PrepareLetterDirectory(bool& known) {
    const zafProfileValue configured(zafProfileValue::kProgramProfile, kIdsClientLetterSection, kIdsTemplateDirKey);
    const std::string configuration = GetWindowsDirectory();
    const std::string folder = LoadText(kIdsLetterFolder);
    const std::string standard = configuration.empty() ? std::string() : FileNameToAnsi(configuration) + "/" + folder;
    std::string directory(configured.View());
    if (directory.empty())
        directory = standard;
    if (!directory.empty() && directory == standard)
        CopyShippedTemplates(AnsiToFileName(directory));
    std::error_code error;
    known = !directory.empty() && std::filesystem::exists(std::filesystem::path(AnsiToFileName(directory)) /
                                                              AnsiToFileName(LoadText(kIdsDescriptionsFile)),
                                                          error);
    if (known && configured.IsEmpty())
        RememberLetterDirectory(directory);
    return known ? directory : std::string();
}

void RememberLetterDirectory(const std::string& directory) {
    zafProfileValue value(zafProfileValue::kProgramProfile, kIdsClientLetterSection, kIdsTemplateDirKey);
    value = zccString(directory);
    value.Write();
}
