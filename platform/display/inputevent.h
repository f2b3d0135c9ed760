#pragma once

// What the user does, as a backend or a test reports it.

#include "platform/kernel/wintypes.h"

#include <optional>
#include <string>
#include <vector>

struct InputEvent {
    enum class Kind {
        MouseMove,
        ButtonDown,
        ButtonUp,
        Wheel,
        KeyDown,
        KeyUp,
        Character, // text that no single key typed, such as a composed character
        DropFiles,
        Resize,
        FocusGained,
        FocusLost,
        CloseRequest,
    };

    Kind kind = Kind::MouseMove;
    POINT point = {}; // on the screen; for Resize, the new size
    UINT key = 0;     // the virtual key or mouse button
    int notches = 0;  // of the wheel; positive away from the user
    // What the key typed, in code page 1252; 0 for nothing. Where it is not given, the German keyboard decides.
    std::optional<char> character = {};
    std::vector<std::string> files = {}; // native paths
    DWORD time = 0;                      // set when the event is injected
};
