#pragma once

// The German keyboard. Characters are those of code page 1252.

#include "platform/kernel/wintypes.h"

#include <optional>

namespace wm {

struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false; // together with Ctrl it is AltGr
    bool capsLock = false;
};

std::optional<char> CharacterOfKey(UINT key, Modifiers modifiers);

} // namespace wm
