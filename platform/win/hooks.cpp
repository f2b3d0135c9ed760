#include "platform/win/hooks.h"

#include "platform/kernel/reset.h"
#include "platform/win/message.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct Hook {
    uintptr_t number = 0; // rises with each hook
    int kind = 0;
    HOOKPROC procedure = nullptr;
};

struct Hooks {
    std::vector<Hook> installed;
    uintptr_t lastNumber = 0;
    Hook running;
} hooks;

const ResetHook resetHooks(ResetStage::Win, [] { hooks = {}; });

// Makes a hook the running one for a scope.
class RunningHook {
public:
    explicit RunningHook(const Hook& hook) : m_outer(std::exchange(hooks.running, hook)) {}
    ~RunningHook() { hooks.running = m_outer; }

private:
    Hook m_outer;
};

LRESULT CallLatestBefore(uintptr_t number, int kind, int code, WPARAM wParam, LPARAM lParam) {
    const auto hook = std::find_if(hooks.installed.rbegin(), hooks.installed.rend(),
                                   [&](const Hook& other) { return other.kind == kind && other.number < number; });
    if (hook == hooks.installed.rend())
        return 0;
    const RunningHook running(*hook);
    return hook->procedure(code, wParam, lParam);
}

} // namespace

LRESULT wm::CallHooks(int kind, int code, WPARAM wParam, LPARAM lParam) {
    return CallLatestBefore(UINTPTR_MAX, kind, code, wParam, lParam);
}

HHOOK SetWindowsHookEx(int kind, HOOKPROC procedure, HINSTANCE, HANDLE) {
    if (!procedure || (kind != WH_MSGFILTER && kind != WH_CALLWNDPROC && kind != WH_CBT))
        return nullptr;
    hooks.installed.push_back({++hooks.lastNumber, kind, procedure});
    return HandleFromNumber<HHOOK>(hooks.lastNumber);
}

BOOL UnhookWindowsHookEx(HHOOK handle) {
    return std::erase_if(hooks.installed, [&](const Hook& hook) { return hook.number == HandleNumber(handle); }) != 0;
}

// Goes by the running hook, so that one which has just removed itself can still pass on.
LRESULT CallNextHookEx(HHOOK, int code, WPARAM wParam, LPARAM lParam) {
    return CallLatestBefore(hooks.running.number, hooks.running.kind, code, wParam, lParam);
}

BOOL CallMsgFilter(MSG* message, int code) {
    return wm::CallHooks(WH_MSGFILTER, code, 0, reinterpret_cast<LPARAM>(message)) != 0;
}
