#include "platform/services/winhelp.h"

#include "platform/kernel/bytes.h"
#include "platform/kernel/reset.h"

namespace {

std::function<bool(const HelpRequest&)> helpViewer;
std::vector<HelpRequest> requests;

const ResetHook resetHelp(ResetStage::Services, [] {
    helpViewer = nullptr;
    requests.clear();
});

} // namespace

BOOL WinHelp(HWND, LPCSTR file, UINT command, uintptr_t data) {
    const std::string name = file ? file : "";
    const size_t mark = name.rfind('>');
    HelpRequest request{name.substr(0, mark), mark == std::string::npos ? "" : name.substr(mark + 1), command};
    if (command == HELP_CONTEXT) {
        request.context = static_cast<DWORD>(data);
    } else if (data && (command == HELP_KEY || command == HELP_COMMAND)) {
        request.text = reinterpret_cast<LPCSTR>(data);
    } else if (data && command == HELP_MULTIKEY) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(data);
        ByteReader block({bytes, ByteReader({bytes, 2}).U16()});
        request.keyList = static_cast<char>(block.Seek(2).U8());
        request.text = block.ZeroTerminated();
    }
    requests.push_back(request);
    return helpViewer && helpViewer(request);
}

void ConnectHelpViewer(std::function<bool(const HelpRequest&)> viewer) {
    helpViewer = std::move(viewer);
}

const std::vector<HelpRequest>& RecordedHelpRequests() {
    return requests;
}
