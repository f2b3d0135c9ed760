#pragma once

// A user at the headless screen. Making one freezes the clock.
//
// Each action injects its input and then runs the message loop until the queue is empty:
//
//     User user;
//     user.Click(button);
//     EXPECT_...
//
// An action that opens a modal loop (a dialog, a menu) does not return before that loop ends, so what is to happen
// inside is queued beforehand. A step runs each time the program waits for input; inside a step, actions only inject,
// and the program has handled their input when the next step runs:
//
//     user.Then([&] { user.Type("42"); user.Press(VK_TAB); });
//     user.Then([&] { EXPECT_EQ(GetFocus(), ...); user.Press(VK_RETURN); });
//     DialogBox(...);
//
// The test fails if the program waits for a user who has nothing left to do (its loops then get WM_QUIT), or if
// steps are left over.

#include "platform/display/surface.h"
#include "platform/win/win.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class User {
public:
    static constexpr UINT kShift = 1;
    static constexpr UINT kCtrl = 2;
    static constexpr UINT kAlt = 4;

    User();
    User(const User&) = delete;
    User& operator=(const User&) = delete;
    ~User();

    // Sees each message before it is translated and dispatched, and says whether it took it: the place for
    // IsDialogMessage and TranslateAccelerator.
    void SetPreTranslate(std::function<bool(MSG&)> preTranslate);
    User& Then(std::function<void()> step);
    // Runs the message loop until the queue is empty.
    void Settle();
    // Lets time pass, with the timers that fall into it; inside a step, before the next step.
    void Wait(DWORD milliseconds);

    void Press(UINT key, UINT modifiers = 0);
    void KeyDown(UINT key);
    void KeyUp(UINT key);
    // Text in code page 1252, with the keys of the German keyboard.
    void Type(std::string_view text);

    // Points are on the screen. Clicks never join into a double click unless asked to.
    void MoveTo(POINT point);
    void ButtonDown(POINT point, UINT button = VK_LBUTTON);
    void ButtonUp(POINT point, UINT button = VK_LBUTTON);
    void Click(POINT point, UINT modifiers = 0);
    void Click(HWND window);
    void DoubleClick(POINT point);
    void RightClick(POINT point);
    void Drag(POINT from, POINT to);
    // Positive notches roll away from the user.
    void Wheel(POINT point, int notches);

private:
    struct ButtonPress {
        POINT point;
        DWORD time;
    };

    bool RunStep();
    void Acted();
    void InjectSeparatePress(POINT point, UINT button);

    std::function<bool(MSG&)> m_preTranslate;
    std::deque<std::function<void()>> m_steps;
    bool m_inStep = false;
    std::optional<DWORD> m_busyUntil;
    std::optional<ButtonPress> m_lastPress;
};

// Places on the screen
POINT CenterOf(const RECT& rect);
POINT CenterOf(HWND window);
POINT ClientPoint(HWND window, int x, int y);
// The middle of a list box's item, in screen coordinates.
POINT ListItemPoint(HWND dialog, int listId, int index);
// The texts of a list box's items, in UTF-8.
std::vector<std::string> ListBoxLines(HWND dialog, int listId);

COLORREF ScreenPixel(POINT point);
// The screen, or the part of it that a window covers.
Surface Screenshot(HWND window = nullptr);
// Saves <name>.png for a person to look at, if the environment variable TALDOR_SHOTS names a directory.
void KeepScreenshot(std::string_view name, HWND window = nullptr);
