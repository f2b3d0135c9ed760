#include "platform/display/sdlkeys.h"

#include "platform/display/virtualkeys.h"

namespace {

struct KeyPair {
    SDL_Keycode sdl;
    UINT key;
};

// The right Alt key is missing on purpose: as AltGr it only chooses a character, and that arrives as text.
constexpr KeyPair kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {U'ü', VK_OEM_1},
    {'+', VK_OEM_PLUS},
    {',', VK_OEM_COMMA},
    {'-', VK_OEM_MINUS},
    {'.', VK_OEM_PERIOD},
    {'#', VK_OEM_2},
    {U'ö', VK_OEM_3},
    {U'ß', VK_OEM_4},
    {'^', VK_OEM_5},
    {U'´', VK_OEM_6},
    {U'ä', VK_OEM_7},
    {'<', VK_OEM_102},
    // Keyboards without umlauts have these in their places.
    {'[', VK_OEM_1},
    {';', VK_OEM_3},
    {'\'', VK_OEM_7},
};

struct KeypadKey {
    SDL_Keycode sdl;
    UINT withNumLock;
    UINT without;
};

constexpr KeypadKey kKeypad[] = {
    {SDLK_KP_0, VK_NUMPAD0, VK_INSERT}, {SDLK_KP_1, VK_NUMPAD1, VK_END},         {SDLK_KP_2, VK_NUMPAD2, VK_DOWN},
    {SDLK_KP_3, VK_NUMPAD3, VK_NEXT},   {SDLK_KP_4, VK_NUMPAD4, VK_LEFT},        {SDLK_KP_5, VK_NUMPAD5, VK_CLEAR},
    {SDLK_KP_6, VK_NUMPAD6, VK_RIGHT},  {SDLK_KP_7, VK_NUMPAD7, VK_HOME},        {SDLK_KP_8, VK_NUMPAD8, VK_UP},
    {SDLK_KP_9, VK_NUMPAD9, VK_PRIOR},  {SDLK_KP_PERIOD, VK_DECIMAL, VK_DELETE}, {SDLK_KP_COMMA, VK_DECIMAL, VK_DELETE},
};

} // namespace

UINT VirtualKeyFromSdl(const SDL_Keysym& key) {
    if (key.sym >= SDLK_a && key.sym <= SDLK_z)
        return 'A' + (key.sym - SDLK_a);
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9)
        return key.sym;
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12)
        return VK_F1 + (key.sym - SDLK_F1);
    for (const KeyPair& pair : kKeys) {
        if (pair.sdl == key.sym)
            return pair.key;
    }
    for (const KeypadKey& pad : kKeypad) {
        if (pad.sdl == key.sym)
            return key.mod & KMOD_NUM ? pad.withNumLock : pad.without;
    }
    return 0;
}
