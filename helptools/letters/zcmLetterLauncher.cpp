#include "helptools/letters/zcmLetterLauncher.h"

#include "foundation/zccResString.h"
#include "helptools/letters/letterconstants.h"
#include "platform/kernel/system.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// The reasons of a failed start, by WinExec's result.
struct LaunchFailure {
    UINT result;
    UINT text;
};
constexpr LaunchFailure kLaunchFailures[] = {
    {0, 9058},  {2, 9059},  {3, 9060},  {5, 9061},  {6, 9062},  {8, 9063},  {10, 9064}, {11, 9065},
    {12, 9066}, {13, 9067}, {14, 9068}, {15, 9069}, {16, 9070}, {19, 9071}, {20, 9072}, {21, 9073},
};

constexpr std::string_view kPlaceholder = "%1";

} // namespace

zcmLetterLauncher::zcmLetterLauncher(uint16_t, const zccString& documentPath, UINT showCommand)
    : m_documentPath(documentPath), m_showCommand(showCommand) {
    HKEY key = nullptr;
    if (RegOpenKey(HKEY_CLASSES_ROOT, kCommandKey, &key) != ERROR_SUCCESS) {
        m_result = kExecPathNotFound;
        return;
    }
    std::array<char, 256> command{};
    LONG size = static_cast<LONG>(command.size());
    if (RegQueryValue(key, nullptr, command.data(), &size) != ERROR_SUCCESS) {
        m_result = kExecFileNotFound;
    } else {
        m_arguments = FillCommandLine(command.data(), kPlaceholder, documentPath.View());
        const bool placed = std::string_view(command.data()).find(kPlaceholder) != std::string_view::npos;
        if (!placed)
            m_arguments.emplace_back(documentPath.View());
    }
    RegCloseKey(key);
}

UINT zcmLetterLauncher::Run() {
    if (m_result >= kExecStarted)
        m_result = WinExec(m_arguments, m_showCommand);
    return m_result;
}

zccString DescribeLaunchFailure(UINT result) {
    const auto known = std::find_if(std::begin(kLaunchFailures), std::end(kLaunchFailures),
                                    [&](const LaunchFailure& failure) { return failure.result == result; });
    const UINT reason = known != std::end(kLaunchFailures) ? known->text : kIdsLaunchErrorUnknown;
    std::string text(zccResString(static_cast<uint16_t>(kIdsLaunchErrorNumber)).View());
    if (const size_t at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(result));
    text += zccResString(static_cast<uint16_t>(reason)).View();
    return zccString(text);
}
