#include "helptools/tools/NetscapeTarget.h"

#include "foundation/zccResString.h"
#include "helptools/tools/toolconstants.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "platform/mfc/cmdtarget.h"
#include "uikit/zafMessageBox.h"
#include "uikit/zafProfileValue.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

constexpr std::string_view kPlaceholders[] = {"%1", "%s"};

bool IsAlongPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::istringstream directories(path ? path : "");
    std::error_code error;
    for (std::string directory; std::getline(directories, directory, ':');) {
        if (!directory.empty() && std::filesystem::is_regular_file(std::filesystem::path(directory) / program, error))
            return true;
    }
    return false;
}

// Percent-encodes what a URL may not hold as it stands.
std::string UrlPath(std::string_view native) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url;
    for (const unsigned char c : native) {
        if (std::isalnum(c) || std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

} // namespace

zccString StartPageAddress(const char* startPage) {
    const std::string_view page(startPage ? startPage : "");
    if (page.empty() || page.find("://") != std::string_view::npos)
        return zccString(page);
    return zccString("file://" + UrlPath(ProgramDirectory() + "/" + AnsiToFileName(page)));
}

BEGIN_MESSAGE_MAP(NetscapeTarget, zafCmdTarget)
    ON_COMMAND(kCmdWebLaunch, OnWebLaunch)
    ON_UPDATE_COMMAND_UI(kCmdWebLaunch, OnUpdateWebLaunch)
END_MESSAGE_MAP()

NetscapeTarget::NetscapeTarget(const zccString& startPage) : zafCmdTarget(kName), m_startPage(startPage) {}

bool NetscapeTarget::ResolveCommand() {
    if (m_resolved == Resolved::kNotYet) {
        const zafProfileValue browser(zafProfileValue::kProgramProfile, static_cast<int>(kIdsPreferencesSection),
                                      static_cast<int>(kIdsBrowserKey));
        m_command = SplitCommandLine(browser.View());
        if (m_command.empty() && IsAlongPath(kDesktopHandler))
            m_command = {kDesktopHandler};
        m_resolved = m_command.empty() ? Resolved::kNoBrowser : Resolved::kBrowser;
    }
    return m_resolved == Resolved::kBrowser;
}

ArgumentList NetscapeTarget::BrowserCommand() {
    if (!ResolveCommand())
        return {};
    ArgumentList arguments = m_command;
    bool placed = false;
    for (std::string& argument : arguments) {
        // One scan from left to right, so that nothing of the inserted address is read as a placeholder.
        std::string filled;
        for (size_t at = 0; at < argument.size();) {
            const std::string_view rest = std::string_view(argument).substr(at);
            if (rest.starts_with(kPlaceholders[0]) || rest.starts_with(kPlaceholders[1])) {
                filled += m_startPage.View();
                at += 2;
                placed = true;
            } else {
                filled += argument[at++];
            }
        }
        argument = std::move(filled);
    }
    if (!placed)
        arguments.emplace_back(m_startPage.View());
    return arguments;
}

void NetscapeTarget::OnWebLaunch() {
    const ArgumentList command = BrowserCommand();
    if (command.empty()) {
        zafMessageBox box(zccResString(static_cast<uint16_t>(kIdsNoOnlineService)), MB_ICONINFORMATION | MB_OK);
        box.DoModal(nullptr);
        return;
    }
    // A browser that cannot be started is not reported: the program has handed the page on.
    WinExec(command, SW_SHOWNORMAL);
}

void NetscapeTarget::OnUpdateWebLaunch(CCmdUI* item) {
    item->Enable(ResolveCommand());
}
