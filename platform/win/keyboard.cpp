#include "platform/win/keyboard.h"

#include "platform/display/screen.h"
#include "platform/kernel/reset.h"
#include "platform/win/input.h"
#include "platform/win/keyboardlayout.h"
#include "platform/win/message.h"
#include "platform/win/messagequeue.h"
#include "platform/win/window.h"

#include <bitset>

using namespace wm;
using enum InputEvent::Kind;

namespace {

constexpr size_t kKeyCount = 256;
constexpr int kKeyDownState = INT16_MIN;

struct Keyboard {
    std::bitset<kKeyCount> down;
    std::bitset<kKeyCount> toggled;
    bool altAlone = false;
    // The key pressed last, and what the desktop says it typed.
    UINT lastKey = 0;
    std::optional<char> lastCharacter;
} keyboard;

const ResetHook resetKeyboard(ResetStage::Win, [] { keyboard = {}; });

bool IsExtendedKey(UINT key) {
    return (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE || key == VK_DIVIDE;
}

bool IsSystemKey(const InputEvent& event, bool altDown) {
    if (!GetFocus())
        return true;
    if (event.key == VK_MENU && event.kind == KeyUp)
        return keyboard.altAlone;
    return event.key == VK_F10 || (altDown && !keyboard.down[VK_CONTROL]);
}

std::optional<char> TypedCharacter(UINT key) {
    if (key == keyboard.lastKey && keyboard.lastCharacter)
        return *keyboard.lastCharacter ? keyboard.lastCharacter : std::nullopt;
    return CharacterOfKey(key, {keyboard.down[VK_SHIFT], keyboard.down[VK_CONTROL], keyboard.down[VK_MENU],
                                keyboard.toggled[VK_CAPITAL]});
}

} // namespace

std::optional<MSG> wm::KeyMessage(const InputEvent& event) {
    const HWND target = GetFocus() ? GetFocus() : GetActiveWindow();
    if (!IsWindowEnabled(GetTopLevelWindow(target)))
        return std::nullopt;
    constexpr WORD kRepeatCount = 1;
    if (event.kind == Character)
        return MSG{target,       WM_CHAR,    static_cast<BYTE>(event.character.value_or(0)),
                   kRepeatCount, event.time, event.point};

    const bool pressed = event.kind == KeyDown;
    const bool altDown = event.key == VK_MENU ? pressed : keyboard.down[VK_MENU];
    UINT message = pressed ? WM_KEYDOWN : WM_KEYUP;
    if (IsSystemKey(event, altDown))
        message = pressed ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    const UINT flags = (IsExtendedKey(event.key) ? KF_EXTENDED : 0) | (altDown ? KF_ALTDOWN : 0) |
                       (keyboard.down[event.key] || !pressed ? KF_REPEAT : 0) | (pressed ? 0 : KF_UP);
    return MSG{target, message, event.key, MAKELPARAM(kRepeatCount, flags), event.time, event.point};
}

void wm::NoteKeyEvent(const InputEvent& event) {
    if (event.kind == KeyUp || event.kind == ButtonUp)
        keyboard.down[event.key] = false;
    if (event.kind != KeyDown && event.kind != ButtonDown)
        return;
    if (!keyboard.down[event.key]) {
        keyboard.toggled.flip(event.key);
        keyboard.altAlone = event.key == VK_MENU && !keyboard.down[VK_CONTROL] && !keyboard.down[VK_SHIFT];
    }
    keyboard.down[event.key] = true;
    keyboard.lastKey = event.key;
    keyboard.lastCharacter = event.character;
}

void wm::SpendAltKey() {
    keyboard.altAlone = false;
}

BOOL TranslateMessage(const MSG* message) {
    if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)
        return message->message == WM_KEYUP || message->message == WM_SYSKEYUP;
    if (const auto character = TypedCharacter(static_cast<UINT>(message->wParam))) {
        MSG typed = *message;
        typed.message = message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
        typed.wParam = static_cast<BYTE>(*character);
        PostBeforeOthers(typed);
    }
    return TRUE;
}

int GetKeyState(int key) {
    const size_t index = static_cast<size_t>(key) % kKeyCount;
    return (keyboard.down[index] ? kKeyDownState : 0) | keyboard.toggled[index];
}

int GetAsyncKeyState(int key) {
    Backend().Poll();
    return IsKeyHeld(key) ? kKeyDownState : 0;
}
