#include "platform/win/dropfiles.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/reset.h"
#include "platform/win/handletable.h"
#include "platform/win/inputqueue.h"
#include "platform/win/message.h"
#include "platform/win/windowtree.h"

using namespace wm;

namespace {

constexpr WORD kAskForCount = 0xFFFF;

HandleTable<HDROP, std::vector<std::string>> drops;
const ResetHook resetDrops(ResetStage::Win, [] { drops = {}; });

} // namespace

void wm::DeliverDroppedFiles(POINT point, const std::vector<std::string>& nativePaths) {
    const Window* window = Find(WindowFromPoint(point)).get();
    while (window && !(window->exStyle & WS_EX_ACCEPTFILES))
        window = window->parent;
    if (!window || window->Has(WS_DISABLED))
        return;
    auto names = std::make_shared<std::vector<std::string>>();
    for (const std::string& path : nativePaths)
        names->push_back(FileNameToAnsi(path));
    PostMessage(window->handle, WM_DROPFILES, HandleNumber(drops.Add(names)));
}

void DragAcceptFiles(HWND handle, BOOL accept) {
    if (const WindowPtr window = Find(handle))
        window->exStyle = accept ? window->exStyle | WS_EX_ACCEPTFILES : window->exStyle & ~WS_EX_ACCEPTFILES;
}

UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size) {
    const auto names = drops.Find(drop);
    if (!names)
        return 0;
    if (LOWORD(index) == kAskForCount)
        return static_cast<UINT>(names->size());
    if (index >= names->size())
        return 0;
    const std::string& name = (*names)[index];
    return buffer ? CopyToBuffer(name, buffer, static_cast<int>(size)) : static_cast<UINT>(name.size());
}

void DragFinish(HDROP drop) {
    drops.Remove(drop);
}
