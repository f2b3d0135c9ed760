#pragma once

// The picture of an icon or cursor. Handles for them belong to the window manager.

#include "platform/gdi/surface.h"

#include <vector>

struct IconPicture {
    int width = 0;
    int height = 0;
    // Top row first. Where `transparent` is set the screen is kept and XORed with the colour; elsewhere replaced.
    std::vector<Pixel> colors;
    std::vector<bool> transparent;
};

// In the order of IDI_APPLICATION (32512) to IDI_ASTERISK (32516).
enum class StandardIcon { Application, Hand, Question, Exclamation, Asterisk };
IconPicture StandardIconPicture(StandardIcon icon);

BOOL DrawIconPicture(HDC dc, int x, int y, const IconPicture& picture);
