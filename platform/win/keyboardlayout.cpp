#include "platform/win/keyboardlayout.h"

#include "platform/kernel/codepage.h"
#include "platform/win/input.h"

namespace wm {
namespace {

struct KeyCap {
    UINT key;
    const char* characters; // plain, with Shift, with AltGr; the text ends where the key has none
};

// The accent keys type their accents at once; composing is left to the desktop.
constexpr KeyCap kKeyCaps[] = {
    {'1', "1!"},
    {'2', "2\"²"_ansi},
    {'3', "3§³"_ansi},
    {'4', "4$"},
    {'5', "5%"},
    {'6', "6&"},
    {'7', "7/{"},
    {'8', "8(["},
    {'9', "9)]"},
    {'0', "0=}"},
    {'Q', "qQ@"},
    {'E', "eE€"_ansi},
    {'M', "mMµ"_ansi},
    {VK_OEM_1, "üÜ"_ansi},
    {VK_OEM_3, "öÖ"_ansi},
    {VK_OEM_7, "äÄ"_ansi},
    {VK_OEM_4, "ß?\\"_ansi},
    {VK_OEM_PLUS, "+*~"},
    {VK_OEM_COMMA, ",;"},
    {VK_OEM_MINUS, "-_"},
    {VK_OEM_PERIOD, ".:"},
    {VK_OEM_2, "#'"},
    {VK_OEM_5, "^°"_ansi},
    {VK_OEM_6, "´`"_ansi},
    {VK_OEM_102, "<>|"},
    {VK_SPACE, "  "},
    {VK_RETURN, "\r\r"},
    {VK_TAB, "\t\t"},
    {VK_BACK, "\b\b"},
    {VK_ESCAPE, "\x1B\x1B"},
    {VK_MULTIPLY, "**"},
    {VK_ADD, "++"},
    {VK_SUBTRACT, "--"},
    {VK_DIVIDE, "//"},
    {VK_DECIMAL, ",,"},
};

bool IsLetterKey(UINT key) {
    return key >= 'A' && key <= 'Z';
}

bool IsKeypadKey(UINT key) {
    return key >= VK_NUMPAD0 && key <= VK_DIVIDE;
}

std::string CharactersOn(UINT key) {
    for (const KeyCap& cap : kKeyCaps) {
        if (cap.key == key)
            return cap.characters;
    }
    if (IsLetterKey(key))
        return {AnsiLowerChar(static_cast<char>(key)), static_cast<char>(key)};
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
        return {static_cast<char>('0' + key - VK_NUMPAD0)};
    return {};
}

std::optional<char> ControlCharacter(UINT key) {
    if (IsLetterKey(key))
        return static_cast<char>(key - 'A' + 1);
    switch (key) {
    case VK_RETURN:
        return '\n';
    case VK_BACK:
        return '\x7F';
    case VK_SPACE:
        return ' ';
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<char> CharacterOfKey(UINT key, Modifiers modifiers) {
    if (modifiers.control && !modifiers.alt)
        return ControlCharacter(key);
    const std::string characters = CharactersOn(key);
    const bool hasTwoCases = !characters.empty() && AnsiUpperChar(characters[0]) != characters[0];
    const size_t level = modifiers.control ? 2 : modifiers.shift != (modifiers.capsLock && hasTwoCases);
    return level < characters.size() ? std::optional(characters[level]) : std::nullopt;
}

} // namespace wm

UINT VkKeyScan(UINT character) {
    constexpr UINT kLevelModifiers[] = {0x0000, 0x0100, 0x0600};
    for (UINT key = 0; key <= UINT8_MAX; ++key) {
        const size_t level = wm::CharactersOn(key).find(static_cast<char>(character));
        if (level != std::string::npos && !wm::IsKeypadKey(key))
            return key | kLevelModifiers[level];
    }
    return 0xFFFF;
}
