#include "platform/win/message.h"

#include "platform/display/screen.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/reset.h"
#include "platform/win/hooks.h"
#include "platform/win/inputqueue.h"
#include "platform/win/invalidation.h"
#include "platform/win/messagequeue.h"
#include "platform/win/timers.h"
#include "platform/win/windowtree.h"

#include <deque>
#include <map>
#include <utility>

using namespace wm;

namespace {

constexpr UINT kFirstRegisteredMessage = 0xC000;
constexpr DWORD kEventSourcePollTicks = 10;
// How long timers alone may keep a program on the frozen clock going.
constexpr DWORD kFrozenPatienceTicks = 5 * 60 * 1000;
// After this many fruitless looks in a row a program is taken to be waiting for time to pass.
constexpr int kSpinningPeeks = 1000;
// The exit code of a program whose wait could never end.
constexpr int kStalledExitCode = 1;

struct Queue {
    std::deque<MSG> posted;
    std::optional<int> exitCode;
    MSG latest;
    std::function<bool()> act;
    std::function<void()> stalled;
    DWORD unattendedTicks = 0;
    int emptyPeeks = 0;
} queue;

const ResetHook resetQueue(ResetStage::Win, [] { queue = {}; });

// Never destroyed, because a source may be a static object itself.
std::map<int, std::function<bool()>>& EventSources() {
    static auto& sources = *new std::map<int, std::function<bool()>>;
    return sources;
}

// A source may add or remove sources, itself among them.
bool PollEventSources() {
    bool active = false;
    for (auto source = EventSources().begin(); source != EventSources().end();) {
        const auto [id, poll] = *source;
        active |= poll();
        source = EventSources().upper_bound(id);
    }
    return active;
}

std::optional<MSG> NextPostedMessage(const MessageFilter& filter, bool remove) {
    const auto found = std::ranges::find_if(
        queue.posted, [&](const MSG& posted) { return filter.Accepts(posted.hwnd, posted.message); });
    if (found == queue.posted.end())
        return std::nullopt;
    const MSG message = *found;
    if (remove)
        queue.posted.erase(found);
    return message;
}

std::optional<MSG> NextQuitMessage(bool remove) {
    const std::optional<int> exitCode = remove ? std::exchange(queue.exitCode, {}) : queue.exitCode;
    return exitCode ? std::optional(MakeMessage(nullptr, WM_QUIT, *exitCode, 0)) : std::nullopt;
}

std::optional<MSG> NextQueuedMessage(const MessageFilter& filter, bool remove) {
    if (const auto posted = NextPostedMessage(filter, remove))
        return posted;
    if (queue.exitCode && filter.Accepts(nullptr, WM_QUIT))
        return NextQuitMessage(remove);
    if (const auto input = NextInputMessage(filter, remove)) {
        queue.unattendedTicks = 0;
        return input;
    }
    // Input that became no message of its own may have posted one.
    if (const auto posted = NextPostedMessage(filter, remove))
        return posted;
    if (const WindowPtr window = NextWindowToPaint([&](HWND target) { return filter.Accepts(target, WM_PAINT); }))
        return MakeMessage(window->handle, WM_PAINT, 0, 0);
    return NextTimerMessage(filter, remove);
}

bool Retrieve(MSG* message, const MessageFilter& filter, bool remove) {
    std::optional<MSG> next = NextQueuedMessage(filter, remove);
    if (!next && PollEventSources())
        next = NextQueuedMessage(filter, remove);
    if (!next) {
        UpdateDesktopTitle();
        ShowScreen();
        return false;
    }
    queue.emptyPeeks = 0;
    *message = *next;
    if (remove)
        queue.latest = *next;
    return true;
}

bool CanAnythingHappen(bool timerAwaited) {
    const bool timersRun = timerAwaited && AnyTimerBesidesCaret();
    if (IsTickCountFrozen())
        return (timersRun && queue.unattendedTicks < kFrozenPatienceTicks) || Backend().HasUser();
    return timersRun || !EventSources().empty() || Backend().HasUser();
}

void WaitForNews(const MessageFilter& filter) {
    if (const auto act = queue.act; act && act()) {
        queue.unattendedTicks = 0;
        return;
    }
    std::optional<DWORD> timeout = wm::TimeToNextTimer(filter);
    if (!CanAnythingHappen(timeout.has_value())) {
        if (queue.stalled)
            queue.stalled();
        PostQuitMessage(kStalledExitCode);
    } else if (IsTickCountFrozen() && timeout && !Backend().HasUser()) {
        queue.unattendedTicks += *timeout;
        WaitTicks(*timeout);
    } else {
        if (!EventSources().empty())
            timeout = std::min(timeout.value_or(kEventSourcePollTicks), kEventSourcePollTicks);
        Backend().Wait(timeout);
    }
}

template <typename Deliver>
void Broadcast(Deliver deliver) {
    for (HWND window : GetChildWindows(nullptr))
        deliver(window);
}

} // namespace

bool MessageFilter::Accepts(HWND target, UINT message) const {
    const bool inRange = (first == 0 && last == 0) || (message >= first && message <= last);
    return inRange && (!window || window == target || IsChild(window, target));
}

MSG wm::MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return {window, message, wParam, lParam, GetTickCount(), PointerPosition()};
}

void wm::ForgetPostedMessages(HWND window) {
    std::erase_if(queue.posted, [&](const MSG& message) { return message.hwnd == window; });
}

bool wm::HasPostedMessage(const MessageFilter& filter) {
    return NextPostedMessage(filter, false).has_value();
}

void wm::PostBeforeOthers(const MSG& message) {
    queue.posted.push_front(message);
}

LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

LRESULT SendMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if (handle == HWND_BROADCAST) {
        Broadcast([&](HWND each) { SendMessage(each, message, wParam, lParam); });
        return TRUE;
    }
    const WindowPtr window = Find(handle);
    if (!window)
        return 0;
    CWPSTRUCT call{lParam, wParam, message, handle};
    CallHooks(WH_CALLWNDPROC, HC_ACTION, 0, AsLParam(&call));
    return window->alive ? CallWindowProc(window->procedure, handle, message, wParam, lParam) : 0;
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window == HWND_BROADCAST)
        Broadcast([&](HWND each) { PostMessage(each, message, wParam, lParam); });
    else if (!window || IsWindow(window))
        queue.posted.push_back(MakeMessage(window, message, wParam, lParam));
    else
        return FALSE;
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    queue.exitCode = exitCode;
}

UINT RegisterWindowMessage(LPCSTR name) {
    // Not reset, because callers keep their numbers in constants.
    static std::vector<std::string> names;
    const std::string key = AnsiUpperText(name);
    const size_t index = std::ranges::find(names, key) - names.begin();
    if (index == names.size())
        names.push_back(key);
    return kFirstRegisteredMessage + static_cast<UINT>(index);
}

BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT flags) {
    if (Retrieve(message, {window, first, last}, flags & PM_REMOVE))
        return TRUE;
    if (IsTickCountFrozen() && queue.emptyPeeks++ >= kSpinningPeeks)
        WaitTicks(1);
    return FALSE;
}

BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last) {
    const MessageFilter filter{window, first, last};
    while (!Retrieve(message, filter, true)) {
        if (const auto quit = NextQuitMessage(true)) {
            *message = *quit;
            break;
        }
        WaitForNews(filter);
    }
    return message->message != WM_QUIT;
}

void WaitMessage() {
    if (MSG waiting; !Retrieve(&waiting, {}, false))
        WaitForNews({});
}

BOOL GetModalMessage(MSG* message, int loop, HWND idleTarget, HWND window, const std::function<bool()>& done) {
    bool announcedIdle = false;
    while (!done()) {
        if (Retrieve(message, {}, true)) {
            if (message->message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message->wParam));
                return FALSE;
            }
            if (!CallMsgFilter(message, loop))
                return TRUE;
            announcedIdle = false;
        } else if (idleTarget && !std::exchange(announcedIdle, true)) {
            SendMessage(idleTarget, WM_ENTERIDLE, loop, HandleNumber(window));
        } else if (!done()) {
            WaitForNews({});
        }
    }
    return FALSE;
}

LRESULT DispatchMessage(const MSG* message) {
    if ((message->message == WM_TIMER || message->message == WM_SYSTIMER) && message->lParam != 0) {
        CallTimerProcedure(*message);
        return 0;
    }
    const WindowPtr window = Find(message->hwnd);
    return window ? CallWindowProc(window->procedure, message->hwnd, message->message, message->wParam, message->lParam)
                  : 0;
}

DWORD GetMessagePos() {
    return static_cast<DWORD>(LParamFromPoint(queue.latest.pt));
}

LONG GetMessageTime() {
    return static_cast<LONG>(queue.latest.time);
}

EventSource::EventSource(std::function<bool()> poll) {
    static int lastId = 0;
    m_id = ++lastId;
    EventSources().emplace(m_id, std::move(poll));
}

EventSource::~EventSource() {
    EventSources().erase(m_id);
}

void SetScriptedUser(std::function<bool()> act, std::function<void()> stalled) {
    queue.act = std::move(act);
    queue.stalled = std::move(stalled);
}
