#pragma once

#include "platform/win/win.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <vector>

struct LoggedMessage {
    HWND window = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool operator==(const LoggedMessage&) const = default;
};
void PrintTo(const LoggedMessage& logged, std::ostream* out);
void PrintTo(const RECT& rect, std::ostream* out);
void PrintTo(const POINT& point, std::ostream* out);

// Windows whose behaviour is a lambda, and one log of all their messages.
class TestWindows {
public:
    // No answer leaves the message to the default procedure.
    using Handler = std::function<std::optional<LRESULT>(HWND window, UINT message, WPARAM wParam, LPARAM lParam)>;
    using Order = std::vector<std::pair<HWND, UINT>>;

    // Has CS_DBLCLKS, the arrow, and the window colour as its background.
    static constexpr char kClassName[] = "TestWindow";

    TestWindows();
    TestWindows(const TestWindows&) = delete;
    TestWindows& operator=(const TestWindows&) = delete;
    ~TestWindows();

    HWND Create(DWORD style, const RECT& rect, HWND parent = nullptr, Handler handler = {}, LPCSTR text = "");
    // For the next window of the class that something else creates.
    void SetNextHandler(Handler handler) { m_nextHandler = std::move(handler); }

    // Each of these empties the log, and gives what it held of some messages.
    std::vector<LoggedMessage> Take(std::initializer_list<UINT> messages);
    Order TakeOrder(std::initializer_list<UINT> messages);
    std::vector<WPARAM> TakeWParams(UINT message);
    void ClearLog() { m_log.clear(); }

private:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::vector<std::pair<HWND, Handler>> m_handlers;
    Handler m_nextHandler;
    std::vector<LoggedMessage> m_log;
};

// A handler that paints the client area in one colour.
TestWindows::Handler PaintsIn(COLORREF color);
