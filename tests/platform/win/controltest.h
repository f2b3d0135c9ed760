#pragma once

#include "platform/kernel/codepage.h"
#include "tests/platform/win/support/user.h"

#include <gmock/gmock.h>

// Controls in a window that notes what they tell it.
class ControlTest : public testing::Test {
protected:
    ControlTest() {
        WNDCLASS host;
        host.lpszClassName = "Host";
        host.hbrBackground = SysColorBackground(COLOR_WINDOW);
        host.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
            auto* const test = static_cast<ControlTest*>(GetProp(window, "test"));
            if (test && message == WM_COMMAND)
                test->m_notes.push_back(HIWORD(lParam));
            const auto answer = test && test->m_answer ? test->m_answer(message, wParam, lParam) : std::nullopt;
            return answer ? *answer : DefWindowProc(window, message, wParam, lParam);
        };
        RegisterClass(&host);
        m_host = CreateWindow("Host", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 768, nullptr, nullptr, nullptr, nullptr);
        SetProp(m_host, "test", this);
    }
    ~ControlTest() override { RemoveProp(m_host, "test"); }

    // The control under test, with the focus, in the system font: a line is 16 pixels high.
    void Make(LPCSTR className, DWORD style, SIZE size, LPCSTR text = "") {
        DestroyWindow(m_control);
        m_control = CreateWindow(className, text, style | WS_CHILD | WS_VISIBLE, 20, 20, size.cx, size.cy, m_host,
                                 ChildId(7), nullptr, nullptr);
        SetFocus(m_control);
        m_user.Settle();
        m_notes.clear();
    }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessage(m_control, message, wParam, lParam);
    }
    LRESULT Send(UINT message, WPARAM wParam, const void* data) const {
        return Send(message, wParam, reinterpret_cast<LPARAM>(data));
    }
    std::string Text() const { return GetWindowText(m_control); }
    POINT At(int x, int y) const { return ClientPoint(m_control, x, y); }
    // The notification codes since the last call.
    std::vector<UINT> TakeNotes() { return std::exchange(m_notes, {}); }

    User m_user;
    HWND m_host = nullptr;
    HWND m_control = nullptr;
    std::function<std::optional<LRESULT>(UINT, WPARAM, LPARAM)> m_answer;

private:
    std::vector<UINT> m_notes;
};
