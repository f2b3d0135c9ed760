#include "tests/platform/win/support/user.h"

#include "platform/display/screen.h"
#include "platform/gdi/surface.h"
#include "platform/kernel/codepage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace {

using enum InputEvent::Kind;

constexpr DWORD kStartTicks = 100000;
constexpr std::pair<UINT, UINT> kModifierKeys[] = {
    {User::kCtrl, VK_CONTROL}, {User::kAlt, VK_MENU}, {User::kShift, VK_SHIFT}};

void InjectModifiers(InputEvent::Kind kind, UINT modifiers) {
    for (const auto& [flag, key] : kModifierKeys) {
        if (modifiers & flag)
            InjectInput({.kind = kind, .key = key});
    }
}

void InjectStroke(UINT key, UINT modifiers) {
    InjectModifiers(KeyDown, modifiers);
    InjectInput({.kind = KeyDown, .key = key});
    InjectInput({.kind = KeyUp, .key = key});
    InjectModifiers(KeyUp, modifiers);
}

void InjectMouse(InputEvent::Kind kind, POINT point, UINT button = 0) {
    if (kind != MouseMove && point != PointerPosition())
        InjectMouse(MouseMove, point);
    InjectInput({.kind = kind, .point = point, .key = button});
}

// To the end of the wait or to the next timer, whichever comes first.
void AdvanceClockTowards(DWORD end) {
    const DWORD left = end - GetTickCount();
    WaitTicks(std::clamp<DWORD>(TimeToNextTimer().value_or(left), 1, left));
}

bool IsAhead(DWORD time) {
    return static_cast<LONG>(time - GetTickCount()) > 0;
}

} // namespace

User::User() {
    if (!IsTickCountFrozen())
        FreezeTickCount(kStartTicks);
    SetScriptedUser([this] { return RunStep(); },
                    [] { ADD_FAILURE() << "The program waits for input, but the user has no step left."; });
}

User::~User() {
    SetScriptedUser({}, {});
    EXPECT_EQ(m_steps.size(), 0u) << "The program never waited for these steps.";
}

void User::SetPreTranslate(std::function<bool(MSG&)> preTranslate) {
    m_preTranslate = std::move(preTranslate);
}

User& User::Then(std::function<void()> step) {
    m_steps.push_back(std::move(step));
    return *this;
}

bool User::RunStep() {
    if (m_busyUntil && IsAhead(*m_busyUntil)) {
        AdvanceClockTowards(*m_busyUntil);
        return true;
    }
    m_busyUntil.reset();
    if (m_steps.empty())
        return false;
    const std::function<void()> step = std::move(m_steps.front());
    m_steps.pop_front();
    const bool wasInStep = std::exchange(m_inStep, true);
    step();
    m_inStep = wasInStep;
    return true;
}

void User::Settle() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message != WM_QUIT && (!m_preTranslate || !m_preTranslate(message))) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
}

void User::Wait(DWORD milliseconds) {
    const DWORD end = GetTickCount() + milliseconds;
    if (m_inStep) {
        m_busyUntil = end;
        return;
    }
    for (Settle(); IsAhead(end); Settle())
        AdvanceClockTowards(end);
}

void User::Acted() {
    if (!m_inStep)
        Settle();
}

void User::Press(UINT key, UINT modifiers) {
    InjectStroke(key, modifiers);
    Acted();
}

void User::KeyDown(UINT key) {
    InjectInput({.kind = InputEvent::Kind::KeyDown, .key = key});
    Acted();
}

void User::KeyUp(UINT key) {
    InjectInput({.kind = InputEvent::Kind::KeyUp, .key = key});
    Acted();
}

void User::Type(std::string_view text) {
    constexpr UINT kNoKey = 0xFFFF;
    for (char character : text) {
        if (const UINT key = VkKeyScan(static_cast<BYTE>(character)); key != kNoKey)
            InjectStroke(LOBYTE(key), HIBYTE(key));
        else
            InjectInput({.kind = Character, .character = character});
    }
    Acted();
}

void User::MoveTo(POINT point) {
    InjectMouse(MouseMove, point);
    Acted();
}

void User::InjectSeparatePress(POINT point, UINT button) {
    const int reach = GetSystemMetrics(SM_CXDOUBLECLK);
    if (m_lastPress && std::abs(point.x - m_lastPress->point.x) <= reach &&
        std::abs(point.y - m_lastPress->point.y) <= reach && GetTickCount() - m_lastPress->time <= GetDoubleClickTime())
        WaitTicks(GetDoubleClickTime() + 1);
    m_lastPress = {point, GetTickCount()};
    InjectMouse(InputEvent::Kind::ButtonDown, point, button);
}

void User::ButtonDown(POINT point, UINT button) {
    InjectSeparatePress(point, button);
    Acted();
}

void User::ButtonUp(POINT point, UINT button) {
    InjectMouse(InputEvent::Kind::ButtonUp, point, button);
    Acted();
}

void User::Click(POINT point, UINT modifiers) {
    InjectModifiers(InputEvent::Kind::KeyDown, modifiers);
    InjectSeparatePress(point, VK_LBUTTON);
    InjectMouse(InputEvent::Kind::ButtonUp, point, VK_LBUTTON);
    InjectModifiers(InputEvent::Kind::KeyUp, modifiers);
    Acted();
}

void User::Click(HWND window) {
    EXPECT_TRUE(IsWindowVisible(window)) << "The user cannot click a window that is not there.";
    Click(CenterOf(window));
}

void User::DoubleClick(POINT point) {
    InjectSeparatePress(point, VK_LBUTTON);
    InjectMouse(InputEvent::Kind::ButtonUp, point, VK_LBUTTON);
    InjectMouse(InputEvent::Kind::ButtonDown, point, VK_LBUTTON);
    ButtonUp(point);
}

void User::RightClick(POINT point) {
    InjectSeparatePress(point, VK_RBUTTON);
    ButtonUp(point, VK_RBUTTON);
}

void User::Drag(POINT from, POINT to) {
    InjectSeparatePress(from, VK_LBUTTON);
    ButtonUp(to);
}

void User::Wheel(POINT point, int notches) {
    InjectInput({.kind = InputEvent::Kind::Wheel, .point = point, .notches = notches});
    Acted();
}

POINT CenterOf(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

POINT CenterOf(HWND window) {
    return CenterOf(GetWindowRect(window));
}

POINT ClientPoint(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    return point;
}

COLORREF ScreenPixel(POINT point) {
    const Surface pixel = CaptureScreen({point.x, point.y, point.x + 1, point.y + 1});
    return pixel.Width() == 0 ? CLR_INVALID : ColorFromPixel(pixel.Pixel(0, 0));
}

Surface Screenshot(HWND window) {
    return CaptureWindow(window);
}

void KeepScreenshot(std::string_view name, HWND window) {
    if (const char* directory = std::getenv("TALDOR_SHOTS")) {
        EXPECT_TRUE(Screenshot(window).SavePng(std::filesystem::path(directory) / (std::string(name) + ".png")));
    }
}

POINT ListItemPoint(HWND dialog, int listId, int index) {
    const HWND list = GetDlgItem(dialog, listId);
    RECT item{};
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    POINT point = CenterOf(item);
    ClientToScreen(list, &point);
    return point;
}

std::vector<std::string> ListBoxLines(HWND dialog, int listId) {
    std::vector<std::string> lines;
    const HWND list = GetDlgItem(dialog, listId);
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        lines.push_back(AnsiToUtf8(text));
    }
    return lines;
}
