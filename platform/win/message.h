#pragma once

// The message queue, timers and hooks.
//
// Messages come in this order: posted ones, WM_QUIT, input, WM_PAINT, timers. A modal loop that gets FALSE from
// GetMessage ends, and passes the request on with PostQuitMessage.

#include "platform/win/constants.h"
#include "platform/win/types.h"

#include <functional>
#include <optional>

inline const HWND HWND_BROADCAST = HandleFromNumber<HWND>(0xFFFF);

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// With a null window the message is for the loop itself.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
void PostQuitMessage(int exitCode);
UINT RegisterWindowMessage(LPCSTR name);

BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT flags);
BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last);
// Returns when there may be a new message. On a frozen clock it moves time on to the next timer. Where nothing can
// happen any more (no user, no timer, no event source) it asks the program to quit, so that no test hangs.
void WaitMessage();
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessage(const MSG* message);
// Of the message retrieved last.
DWORD GetMessagePos();
LONG GetMessageTime();
// Whether a key or a mouse button waits in the queue.
BOOL GetInputState();

// The next message for a modal loop (`loop` is an MSGF_ code) that the message filter did not take. Before it waits,
// it sends WM_ENTERIDLE for `window` to `idleTarget`, if there is one. FALSE on WM_QUIT, which it has posted again,
// and as soon as `done` holds.
BOOL GetModalMessage(MSG* message, int loop, HWND idleTarget, HWND window, const std::function<bool()>& done);

using TIMERPROC = void (*)(HWND window, UINT message, UINT id, DWORD time);
// Without a window the id is chosen here. Gives the id, or 0.
UINT SetTimer(HWND window, UINT id, UINT milliseconds, TIMERPROC procedure);
BOOL KillTimer(HWND window, UINT id);
// The window manager's and the controls' own timers: they send WM_SYSTIMER and have ids of their own.
UINT SetSystemTimer(HWND window, UINT id, UINT milliseconds, TIMERPROC procedure);
BOOL KillSystemTimer(HWND window, UINT id);
// Nothing when no timer runs.
std::optional<DWORD> TimeToNextTimer();

// WH_MSGFILTER: the MSGF_ code, 0, the MSG; an answer other than 0 takes the message.
// WH_CALLWNDPROC: HC_ACTION, 0, a CWPSTRUCT, before every sent message.
// WH_CBT: HCBT_CREATEWND, the new window, a CBT_CREATEWND, before its first message; other than 0 refuses it.
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);
struct CWPSTRUCT {
    LPARAM lParam = 0;
    WPARAM wParam = 0;
    UINT message = 0;
    HWND hwnd = nullptr;
};
struct CBT_CREATEWND {
    CREATESTRUCT* lpcs = nullptr;
    HWND hwndInsertAfter = nullptr;
};
HHOOK SetWindowsHookEx(int kind, HOOKPROC procedure, HINSTANCE instance = nullptr, HANDLE task = nullptr);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
BOOL CallMsgFilter(MSG* message, int code);

// Something else that the message loop serves while it lives, such as a socket. `poll` must not block; it is called
// whenever the queue runs empty and every few milliseconds of waiting, and says whether it did anything.
class EventSource {
public:
    explicit EventSource(std::function<bool()> poll);
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;
    ~EventSource();

private:
    int m_id;
};

// Stands in for the user: `act` is called each time the program is about to wait, and says whether it did anything.
// `stalled` is told when WaitMessage gives up.
void SetScriptedUser(std::function<bool()> act, std::function<void()> stalled);
