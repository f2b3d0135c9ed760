#include "tests/platform/win/support/testwindow.h"

#include <algorithm>
#include <utility>

namespace {

TestWindows* current = nullptr;

} // namespace

void PrintTo(const LoggedMessage& logged, std::ostream* out) {
    *out << std::hex << "{" << logged.window << ", 0x" << logged.message << ", 0x" << logged.wParam << ", 0x"
         << logged.lParam << "}" << std::dec;
}

void PrintTo(const RECT& rect, std::ostream* out) {
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}

void PrintTo(const POINT& point, std::ostream* out) {
    *out << "{" << point.x << ", " << point.y << "}";
}

TestWindows::TestWindows() {
    current = this;
    WNDCLASS windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = SysColorBackground(COLOR_WINDOW);
    windowClass.lpszClassName = kClassName;
    RegisterClass(&windowClass);
}

TestWindows::~TestWindows() {
    current = nullptr;
}

HWND TestWindows::Create(DWORD style, const RECT& rect, HWND parent, Handler handler, LPCSTR text) {
    SetNextHandler(std::move(handler));
    return CreateWindow(kClassName, text, style, rect.left, rect.top, RectWidth(rect), RectHeight(rect), parent,
                        nullptr, nullptr, nullptr);
}

LRESULT TestWindows::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!current)
        return DefWindowProc(window, message, wParam, lParam);
    current->m_log.push_back({window, message, wParam, lParam});
    auto& handlers = current->m_handlers;
    const auto known = std::ranges::find(handlers, window, &std::pair<HWND, Handler>::first);
    // A copy, because the handler may create windows.
    const Handler handler = known != handlers.end()
                                ? known->second
                                : handlers.emplace_back(window, std::exchange(current->m_nextHandler, {})).second;
    const std::optional<LRESULT> answer = handler ? handler(window, message, wParam, lParam) : std::nullopt;
    return answer ? *answer : DefWindowProc(window, message, wParam, lParam);
}

std::vector<LoggedMessage> TestWindows::Take(std::initializer_list<UINT> messages) {
    std::vector<LoggedMessage> log = std::exchange(m_log, {});
    std::erase_if(log, [&](const LoggedMessage& logged) { return std::ranges::count(messages, logged.message) == 0; });
    return log;
}

TestWindows::Order TestWindows::TakeOrder(std::initializer_list<UINT> messages) {
    Order order;
    for (const LoggedMessage& logged : Take(messages))
        order.emplace_back(logged.window, logged.message);
    return order;
}

std::vector<WPARAM> TestWindows::TakeWParams(UINT message) {
    std::vector<WPARAM> values;
    for (const LoggedMessage& logged : Take({message}))
        values.push_back(logged.wParam);
    return values;
}

TestWindows::Handler PaintsIn(COLORREF color) {
    return [color](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT)
            return std::nullopt;
        FillSolidRect(ScopedPaint(window), GetClientRect(window), color);
        return 0;
    };
}
